/*
 * Cuts an address down to the path it asks for and, separately, rewrites a path as a table key.
 * Both work on the text alone and look nothing up, so a path that comes out need not name an
 * entry.
 */
#include "requests/request_path.h"

#include "requests/percent_decoding.h"
#include "text/utf8.h"

namespace vantaroks {

namespace {

// The part of `address` after `origin`, or nothing when `origin` is merely a
// prefix of another host ("vantaroks://apple" is not under "vantaroks://app").
std::string_view path_under_origin(std::string_view address, std::string_view origin)
{
    if (!address.starts_with(origin))
        return {};
    std::string_view const rest = address.substr(origin.size());
    if (!rest.empty() && rest.front() != '/')
        return {};
    return rest;
}

} // namespace

std::string requested_path(std::string_view address, std::string_view origin)
{
    // Cutting before decoding keeps an escaped "?" or "#" ("%3F", "%23") in the path.
    std::string_view path = path_under_origin(address.substr(0, address.find_first_of("?#")), origin);
    if (path.ends_with('/'))
        path.remove_suffix(1);
    std::string decoded = to_valid_utf8(percent_decode(path));
    if (decoded.empty())
        return "index.html";
    // A non-empty path starts with "/" here, since path_under_origin lets no other through.
    return decoded.substr(1);
}

std::string table_key(std::string_view path)
{
    std::string key;
    while (!path.empty()) {
        auto const slash = path.find('/');
        std::string_view const component = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        // "a//./b" thus becomes "/a/b".
        if (component.empty() || component == ".")
            continue;
        key += '/';
        key += component;
    }
    return key.empty() ? "/" : key;
}

} // namespace vantaroks
