#pragma once

// Whether standard error leads into systemd's journal, as it does for a
// program a desktop starts from its menu: a line written there is kept, but
// nobody reads it unless they go looking. systemd says so in JOURNAL_STREAM:
// the device and inode numbers of the stream it connected, in decimal,
// "DEVICE:INODE" (systemd.exec(5)). The variable is passed on to whatever
// that program starts in turn, standard error sent elsewhere or not, so it
// counts only for a standard error with those very numbers.

#include <cstdint>
#include <string_view>

namespace vantaroks::linux_shell {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Whether `journal_stream`, the variable's value, names exactly `file`.
[[nodiscard]] bool journal_stream_names(std::string_view journal_stream, FileIdentity file);

// JOURNAL_STREAM held against what standard error is open on (fstat). False
// without the variable, or with standard error closed.
[[nodiscard]] bool standard_error_is_journal();

} // namespace vantaroks::linux_shell
