/*
 * Matches the origin as a case-sensitive prefix, then lets the next character decide whether the
 * origin really ends there.
 */
#include "web_view/origin_scope.h"

namespace vantaroks {

bool lies_within_origin(std::string_view address, std::string_view origin)
{
    if (origin.empty() || !address.starts_with(origin))
        return false;
    auto const rest = address.substr(origin.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

} // namespace vantaroks
