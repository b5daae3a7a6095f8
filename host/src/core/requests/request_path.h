#pragma once

// From a web view request's address to the file path it asks for, and from a
// path to the key of the embedded table.

#include <string>
#include <string_view>

namespace vantaroks {

// The path that `address` asks for under `origin`: query and fragment cut
// off, one trailing "/" dropped, percent-decoded (bytes that are not UTF-8
// become U+FFFD) and without its leading "/"; "index.html" for the root and
// for any address that does not lie under `origin`.
[[nodiscard]] std::string requested_path(std::string_view address, std::string_view origin);

// The table key of a path: its "/"-separated components behind a leading
// "/", with empty and "." components dropped. ".." stays a plain component:
// keys only name entries of the table, so there is nothing to climb out to.
[[nodiscard]] std::string table_key(std::string_view path);

} // namespace vantaroks
