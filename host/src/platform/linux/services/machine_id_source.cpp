/*
 * Answers a registry lookup of a single value, MachineGuid, from machine-id files. open_key
 * accepts one root and subkey and hands out a fixed handle, which query_value requires. Each query
 * reads the files afresh and turns the first one found into a zero-terminated UTF-16 string, so
 * close_key has nothing to release.
 */
#include "services/machine_id_source.h"

#include "text/utf16.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace vantaroks::linux_shell {

namespace {

// The one key this registry has; any non-zero handle would do.
constexpr registry::Key cryptography_key = 1;

// An identifier file is 33 bytes. Reading stops well above that, so a file
// that never ends (a link to a device, say) cannot hold the UI thread.
constexpr std::size_t most_bytes_read = std::size_t { 64 } * 1024;

bool same_text(char16_t const* a, std::u16string_view b)
{
    // Null matches nothing; it is tested first because a view cannot be built from a null pointer.
    return a != nullptr && std::u16string_view(a) == b;
}

struct FileRead {
    registry::Status status = registry::error_success;
    std::string content;
};

FileRead read_file(std::string const& path)
{
    int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing path lets query_value try the next file; any other failure to open ends
        // its search.
        bool const missing = errno == ENOENT || errno == ENOTDIR;
        return { missing ? registry::error_file_not_found : registry::error_access_denied, {} };
    }
    FileRead read;
    char chunk[4096];
    while (read.content.size() < most_bytes_read) {
        ssize_t const count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Discards what was already read, so a failure never passes for a short file; leaving
            // by break still closes the descriptor.
            read = { registry::error_access_denied, {} };
            break;
        }
        if (count == 0)
            break;
        read.content.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    // The limit is tested before each read, so the last chunk can overshoot: 65535 bytes plus 4096
    // make 69631, cut here to 65536.
    read.content.resize(std::min(read.content.size(), most_bytes_read));
    return read;
}

// The 32 hexadecimal digits of a well-formed file (one trailing line feed
// allowed, as machine-id files end), lower-cased.
std::optional<std::string> machine_id_digits(std::string_view content)
{
    if (content.ends_with('\n'))
        content.remove_suffix(1);
    if (content.size() != 32 || !std::all_of(content.begin(), content.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    std::string digits(content);
    std::transform(digits.begin(), digits.end(), digits.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return digits;
}

} // namespace

// "0123456789abcdef0123456789abcdef" becomes "01234567-89ab-cdef-0123-456789abcdef": 36
// characters, 74 bytes with the terminator. Content that is not a well-formed identifier is passed
// on unchanged, line feed included.
std::vector<std::uint8_t> machine_guid_value(std::string_view machine_id_content)
{
    std::string text;
    if (auto const digits = machine_id_digits(machine_id_content)) {
        text = digits->substr(0, 8) + "-" + digits->substr(8, 4) + "-" + digits->substr(12, 4) + "-"
            + digits->substr(16, 4) + "-" + digits->substr(20, 12);
    } else {
        text = machine_id_content;
    }
    std::vector<std::uint8_t> value = encode_utf16le(text);
    value.insert(value.end(), { 0, 0 });
    return value;
}

MachineIdFile::MachineIdFile(std::vector<std::string> machine_id_files)
    : m_machine_id_files(std::move(machine_id_files))
{
}

registry::Status MachineIdFile::open_key(
    registry::Key root, char16_t const* subkey, std::uint32_t, std::uint32_t, registry::Key& opened)
{
    if (root != registry::hkey_local_machine || !same_text(subkey, u"SOFTWARE\\Microsoft\\Cryptography"))
        return registry::error_file_not_found;
    opened = cryptography_key;
    return registry::error_success;
}

registry::Status MachineIdFile::query_value(registry::Key key, char16_t const* value_name,
    std::uint32_t& type, std::span<std::uint8_t> buffer, std::uint32_t& data_size)
{
    if (key != cryptography_key || !same_text(value_name, u"MachineGuid"))
        return registry::error_file_not_found;

    // With no files configured, this initial status is the answer.
    FileRead read { registry::error_file_not_found, {} };
    for (auto const& path : m_machine_id_files) {
        read = read_file(path);
        // A file that exists settles the search even if unreadable or malformed; later paths are
        // not consulted.
        if (read.status != registry::error_file_not_found)
            break;
    }
    if (read.status != registry::error_success)
        return read.status;

    std::vector<std::uint8_t> const value = machine_guid_value(read.content);
    type = registry::reg_sz;
    // Set before the size check, so a caller whose buffer is too small learns the bytes needed,
    // terminator included, while the buffer stays untouched.
    data_size = static_cast<std::uint32_t>(value.size());
    if (value.size() > buffer.size())
        return registry::error_more_data;
    std::copy(value.begin(), value.end(), buffer.begin());
    return registry::error_success;
}

registry::Status MachineIdFile::close_key(registry::Key)
{
    return registry::error_success;
}

} // namespace vantaroks::linux_shell
