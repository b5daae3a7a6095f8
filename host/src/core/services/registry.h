#pragma once

// The few registry calls the machine identifier needs, as a seam: the
// Windows binding forwards them to the real registry, the Linux stand-in
// serves the one value from the machine's own identifier, and tests use an
// in-memory registry. Return codes and value types are Windows' own numbers,
// so the algorithm above the seam reads exactly like the Windows one.

#include <cstdint>
#include <span>

namespace vantaroks::registry {

using Key = std::uintptr_t;
using Status = std::uint32_t;

// The predefined root; never closed.
inline constexpr Key hkey_local_machine = 0x80000002;

inline constexpr std::uint32_t key_read = 0x20019;

inline constexpr Status error_success = 0;
inline constexpr Status error_file_not_found = 2;
inline constexpr Status error_access_denied = 5;
inline constexpr Status error_bad_file_type = 222;
inline constexpr Status error_more_data = 234;

inline constexpr std::uint32_t reg_none = 0;
inline constexpr std::uint32_t reg_sz = 1;
inline constexpr std::uint32_t reg_expand_sz = 2;
inline constexpr std::uint32_t reg_binary = 3;
inline constexpr std::uint32_t reg_dword = 4;
inline constexpr std::uint32_t reg_multi_sz = 7;
inline constexpr std::uint32_t reg_qword = 11;

class RegistryApi {
public:
    virtual ~RegistryApi() = default;

    // RegOpenKeyExW: `subkey` is NUL-terminated UTF-16.
    virtual Status open_key(Key root, char16_t const* subkey, std::uint32_t options, std::uint32_t access,
        Key& opened)
        = 0;

    // RegQueryValueExW: `value_name` is NUL-terminated UTF-16. On success
    // `data_size` is the number of bytes written into `buffer`; on
    // error_more_data it is the number of bytes the data needs.
    virtual Status query_value(Key key, char16_t const* value_name, std::uint32_t& type,
        std::span<std::uint8_t> buffer, std::uint32_t& data_size)
        = 0;

    // RegCloseKey.
    virtual Status close_key(Key key) = 0;
};

} // namespace vantaroks::registry
