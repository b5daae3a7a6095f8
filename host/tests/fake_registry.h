/*
 * Answers registry calls from plain public fields, so a test sets up a machine, runs a read
 * against it and then inspects what was recorded. open_key hands out one fixed handle and
 * query_value expects that handle back, which catches a read that queries without having opened
 * the key. Wrong arguments are reported through EXPECT_ macros, so the call still returns its
 * scripted answer and the test runs on to its own checks.
 */
#pragma once

// An in-memory registry holding at most the one value the host reads, and
// a record of what was asked of it.

#include "services/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::testing_support {

// The UTF-16LE bytes of `text`, as the registry stores them.
inline std::vector<std::uint8_t> utf16le(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t const unit : text) {
        // Low byte first: u'A' (0x0041) becomes 41 00. No closing NUL is added; a test that wants
        // one puts it into the text.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

class FakeRegistry final : public registry::RegistryApi {
public:
    static constexpr registry::Key opened_handle = 0x1234;

    registry::Status open_status = registry::error_success;
    // Looked at before has_value and data, so a status set here wins over both.
    std::optional<registry::Status> query_status; // instead of answering
    bool has_value = true;
    std::uint32_t type = registry::reg_sz;
    std::vector<std::uint8_t> data;

    int queries = 0;
    std::vector<registry::Key> closed_keys;

    registry::Status open_key(registry::Key root, char16_t const* subkey, std::uint32_t options,
        std::uint32_t access, registry::Key& opened) override
    {
        EXPECT_EQ(root, registry::hkey_local_machine);
        EXPECT_EQ(std::u16string_view(subkey), u"SOFTWARE\\Microsoft\\Cryptography");
        EXPECT_EQ(options, 0u);
        EXPECT_EQ(access, registry::key_read);
        // A failed open leaves `opened` as the caller had it.
        if (open_status != registry::error_success)
            return open_status;
        opened = opened_handle;
        return registry::error_success;
    }

    registry::Status query_value(registry::Key key, char16_t const* value_name, std::uint32_t& value_type,
        std::span<std::uint8_t> buffer, std::uint32_t& data_size) override
    {
        ++queries;
        EXPECT_EQ(key, opened_handle);
        EXPECT_EQ(std::u16string_view(value_name), u"MachineGuid");
        EXPECT_EQ(data_size, buffer.size()) << "the size passed in is the buffer's";
        if (query_status)
            return *query_status;
        if (!has_value)
            return registry::error_file_not_found;
        value_type = type;
        // The full size is reported before the fit is tested, so a caller with too small a buffer
        // learns how much to offer: 10 bytes of data against a buffer of 4 give a size of 10,
        // error_more_data and no copied bytes.
        data_size = static_cast<std::uint32_t>(data.size());
        if (data.size() > buffer.size())
            return registry::error_more_data;
        std::copy(data.begin(), data.end(), buffer.begin());
        return registry::error_success;
    }

    registry::Status close_key(registry::Key key) override
    {
        // Any handle is accepted and noted in order, so a test comparing the whole list sees a
        // wrong handle, a second close or none at all.
        closed_keys.push_back(key);
        return registry::error_success;
    }
};

} // namespace vantaroks::testing_support
