/*
 * Forwards key opening, value reading and closing to Win32 calls and returns their status codes;
 * it keeps no handles, so the caller closes each key it opened.
 */
#pragma once

// The registry seam bound to the real Windows registry.

#include "services/registry.h"

namespace vantaroks::windows_shell {

class Win32Registry final : public registry::RegistryApi {
public:
    // `opened` is left untouched unless the call succeeds.
    registry::Status open_key(registry::Key root, char16_t const* subkey, std::uint32_t options,
        std::uint32_t access, registry::Key& opened) override;
    // An empty buffer asks only for the type and size.
    registry::Status query_value(registry::Key key, char16_t const* value_name, std::uint32_t& type,
        std::span<std::uint8_t> buffer, std::uint32_t& data_size) override;
    registry::Status close_key(registry::Key key) override;
};

} // namespace vantaroks::windows_shell
