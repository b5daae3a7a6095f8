#pragma once

// A small test harness for the Windows programs run under Wine: GoogleTest
// is not built for the target. Named cases, one line each, and the closing
// count the test command adds up.

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::windows_tests {

class Checks {
public:
    explicit Checks(std::string_view suite) : m_suite(suite) { }

    // Records one case; `detail` says what was seen when it fails.
    void expect(bool passed, std::string_view name, std::string const& detail = {})
    {
        if (passed) {
            ++m_passed;
            std::printf("PASS %s: %.*s\n", m_suite.c_str(), static_cast<int>(name.size()), name.data());
        } else {
            ++m_failed;
            std::printf("FAIL %s: %.*s%s%s\n", m_suite.c_str(), static_cast<int>(name.size()), name.data(),
                detail.empty() ? "" : " -- ", detail.c_str());
        }
        std::fflush(stdout);
    }

    template<typename Actual, typename Expected>
    void expect_equal(Actual const& actual, Expected const& expected, std::string_view name)
    {
        bool const passed = actual == expected;
        std::ostringstream detail;
        if (!passed)
            detail << "got " << printable(actual) << ", expected " << printable(expected);
        expect(passed, name, detail.str());
    }

    // The closing line; the process's status says whether all passed.
    int finish() const
    {
        std::printf("%d passed, %d failed\n", m_passed, m_failed);
        return m_failed == 0 ? 0 : 1;
    }

private:
    template<typename Value>
    static Value const& printable(Value const& value)
    {
        return value;
    }
    static std::string printable(std::string const& value) { return '"' + value + '"'; }
    template<typename Item>
    static std::string printable(std::vector<Item> const& items)
    {
        std::ostringstream text;
        text << '[';
        for (std::size_t i = 0; i < items.size(); ++i)
            text << (i ? ", " : "") << items[i];
        text << ']';
        return text.str();
    }

    std::string m_suite;
    int m_passed = 0;
    int m_failed = 0;
};

} // namespace vantaroks::windows_tests
