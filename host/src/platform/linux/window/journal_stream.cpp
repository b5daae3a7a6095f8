/*
 * Compares the device and inode of the open standard error with the pair in JOURNAL_STREAM; a
 * missing variable, a malformed value or a failed fstat all count as no match.
 */
#include "window/journal_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <optional>

namespace vantaroks::linux_shell {
namespace {

// The whole of `text` as a decimal number: no sign, no space, nothing after.
std::optional<std::uint64_t> decimal(std::string_view text)
{
    std::uint64_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so only the end check rejects
    // "12x"; a number too large for 64 bits comes back as an error.
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool journal_stream_names(std::string_view journal_stream, FileIdentity file)
{
    // "8:1234" splits into 8 and 1234; a second colon would stay in the inode part, which decimal
    // then rejects.
    auto const colon = journal_stream.find(':');
    if (colon == std::string_view::npos)
        return false;
    auto const device = decimal(journal_stream.substr(0, colon));
    auto const inode = decimal(journal_stream.substr(colon + 1));
    return device && inode && *device == file.device && *inode == file.inode;
}

bool standard_error_is_journal()
{
    char const* const journal_stream = std::getenv("JOURNAL_STREAM");
    if (journal_stream == nullptr)
        return false;
    struct stat opened { };
    if (fstat(STDERR_FILENO, &opened) != 0)
        return false;
    return journal_stream_names(journal_stream,
        FileIdentity { static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino) });
}

} // namespace vantaroks::linux_shell
