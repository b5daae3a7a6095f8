#include "services/machine_id_source.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace vantaroks::windows_shell {
namespace {

// The seam spells the predefined root as its 32-bit value; the real handle
// is that value sign-extended to pointer width, and only the real one is
// recognised as the predefined key.
HKEY to_hkey(registry::Key key)
{
    if (key == registry::hkey_local_machine)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
}

wchar_t const* to_wide(char16_t const* text) { return reinterpret_cast<wchar_t const*>(text); }

} // namespace

registry::Status Win32Registry::open_key(registry::Key root, char16_t const* subkey, std::uint32_t options,
    std::uint32_t access, registry::Key& opened)
{
    HKEY key = nullptr;
    auto const status = RegOpenKeyExW(to_hkey(root), to_wide(subkey), options, access, &key);
    if (status == ERROR_SUCCESS)
        opened = reinterpret_cast<registry::Key>(key);
    return static_cast<registry::Status>(status);
}

registry::Status Win32Registry::query_value(registry::Key key, char16_t const* value_name, std::uint32_t& type,
    std::span<std::uint8_t> buffer, std::uint32_t& data_size)
{
    // A buffer larger than a DWORD can count is offered only up to what the
    // call can be told about; the data never needs more.
    DWORD size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), std::numeric_limits<DWORD>::max()));
    DWORD value_type = REG_NONE;
    auto const status = RegQueryValueExW(to_hkey(key), to_wide(value_name), nullptr, &value_type,
        buffer.empty() ? nullptr : buffer.data(), &size);
    type = value_type;
    data_size = size;
    return static_cast<registry::Status>(status);
}

registry::Status Win32Registry::close_key(registry::Key key)
{
    return static_cast<registry::Status>(RegCloseKey(to_hkey(key)));
}

} // namespace vantaroks::windows_shell
