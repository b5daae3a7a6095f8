#pragma once

// Names the cases of a table-driven test after their `name` field, so a
// failing case reads as what it checks ("dropped_file") and not as an index.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vantaroks::testing_support {

struct CaseName {
    template<typename Case>
    std::string operator()(::testing::TestParamInfo<Case> const& info) const
    {
        std::string name = info.param.name;
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

} // namespace vantaroks::testing_support
