// The one read of the machine identifier, on both platforms. On Linux the
// registry it asks is services/machine_id_source.h of platform/linux/, which
// serves /etc/machine-id as this value; machine_identifier.h says why.

#include "services/machine_identifier.h"

#include "text/utf16.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vantaroks {

namespace {

constexpr char16_t const* subkey_name = u"SOFTWARE\\Microsoft\\Cryptography";
constexpr char16_t const* value_name = u"MachineGuid";
constexpr std::size_t first_buffer_size = 2048;

// Closes the opened subkey however the read ends.
class OpenedKey {
public:
    OpenedKey(registry::RegistryApi& api, registry::Key key) : m_api(api), m_key(key) { }
    ~OpenedKey() { (void)m_api.close_key(m_key); }
    OpenedKey(OpenedKey const&) = delete;
    OpenedKey& operator=(OpenedKey const&) = delete;

    [[nodiscard]] registry::Key key() const { return m_key; }

private:
    registry::RegistryApi& m_api;
    registry::Key m_key;
};

bool is_text_type(std::uint32_t type)
{
    return type == registry::reg_sz || type == registry::reg_expand_sz || type == registry::reg_multi_sz;
}

// Unicode's White_Space property, the whole of it.
bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

std::string clean_up(std::u32string text, std::uint32_t type)
{
    while (!text.empty() && text.back() == U'\0')
        text.pop_back();
    if (type == registry::reg_multi_sz)
        std::replace(text.begin(), text.end(), U'\0', U'\n');

    std::u32string_view trimmed = text;
    while (!trimmed.empty() && is_white_space(trimmed.front()))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && is_white_space(trimmed.back()))
        trimmed.remove_suffix(1);
    return encode_utf8(trimmed);
}

SystemError failure(registry::Status code, char const* step)
{
    return SystemError { code, std::string(step) + R"( HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Cryptography\MachineGuid)" };
}

} // namespace

Result<std::string> read_machine_identifier(registry::RegistryApi& registry)
{
    registry::Key opened_key = 0;
    registry::Status const opened = registry.open_key(
        registry::hkey_local_machine, subkey_name, 0, registry::key_read, opened_key);
    if (opened != registry::error_success)
        return failure(opened, "opening");
    OpenedKey const key(registry, opened_key);

    std::vector<std::uint8_t> buffer(first_buffer_size);
    std::uint32_t type = registry::reg_none;
    std::uint32_t data_size = 0;
    for (;;) {
        data_size = static_cast<std::uint32_t>(buffer.size());
        registry::Status const queried = registry.query_value(key.key(), value_name, type, buffer, data_size);
        if (queried == registry::error_success)
            break;
        if (queried != registry::error_more_data)
            return failure(queried, "querying");
        // The value may grow between two queries, so the answer can come
        // again; growing at least a little each time keeps a registry that
        // under-reports from holding the read in place.
        buffer.resize(std::max<std::size_t>(data_size, buffer.size() * 2));
    }

    if (!is_text_type(type))
        return failure(registry::error_bad_file_type, "the value is not text:");

    std::size_t const written = std::min<std::size_t>(data_size, buffer.size());
    return clean_up(decode_utf16le(std::span<std::uint8_t const>(buffer.data(), written)), type);
}

} // namespace vantaroks
