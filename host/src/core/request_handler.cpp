/*
 * Looks up a response header by its exact, case-sensitive name; the first match wins, and an
 * absent header gives an empty view.
 */
#include "request_handler.h"

namespace vantaroks {

std::string_view Response::header(std::string_view name) const
{
    for (auto const& [key, value] : headers)
        if (key == name)
            return value;
    return {};
}

Result<Response> handle_request(std::string_view, std::string_view, EmbeddedFiles const&, std::ostream&)
{
    return SystemError { 0, "not implemented yet" };
}

} // namespace vantaroks
