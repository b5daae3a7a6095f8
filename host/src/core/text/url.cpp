/*
 * Splits an address into its parts by cutting one string view from left to right: the scheme up to
 * "://", the authority up to the next "/", "?" or "#", then fragment, query and path from the
 * remainder. parse_url tests the whole text for visible ASCII first, so the later steps meet no
 * other bytes. It moves its half-filled Url through parse_authority, which adds host and port and
 * hands it back, or yields an error that parse_url returns unchanged. Every failure quotes the
 * full input through invalid.
 */
#include "text/url.h"

#include "text/ascii_case.h"

#include <algorithm>

namespace vantaroks {
namespace {

SystemError invalid(std::string_view text, std::string_view why)
{
    return SystemError { 0, "\"" + std::string(text) + "\" is not an http(s) address: " + std::string(why) };
}

bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (ascii_lower(c) >= 'a' && ascii_lower(c) <= 'f'); }

bool is_name_char(char c) { return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool is_ipv6_char(char c) { return is_hex_digit(c) || c == ':' || c == '.'; }
// Blanks, control characters and anything outside ASCII must be percent-encoded.
bool is_visible_ascii(char c) { return c > 0x20 && c < 0x7f; }

// Splits "host[:port]" and checks both halves.
Result<Url> parse_authority(std::string_view text, std::string_view authority, Url url)
{
    std::string_view host = authority;
    std::string_view port;
    bool has_port_separator = false;
    // Brackets are handled first because an IPv6 literal has colons of its own, which the search
    // for the port's colon would hit: "[::1]:8080" gives host "[::1]" and port "8080".
    if (authority.starts_with('[')) {
        auto const close = authority.find(']');
        if (close == std::string_view::npos)
            return invalid(text, "unclosed IPv6 literal");
        host = authority.substr(0, close + 1);
        auto const after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':'))
            return invalid(text, "unexpected characters after the IPv6 literal");
        has_port_separator = !after.empty();
        port = has_port_separator ? after.substr(1) : after;
        auto const literal = host.substr(1, host.size() - 2);
        if (literal.empty() || !std::ranges::all_of(literal, is_ipv6_char))
            return invalid(text, "bad IPv6 literal");
    } else {
        // The first colon splits, so in "a:1:2" the port is "1:2" and fails the digit test below.
        auto const colon = authority.find(':');
        has_port_separator = colon != std::string_view::npos;
        if (has_port_separator) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host.empty())
            return invalid(text, "no host");
        if (!std::ranges::all_of(host, is_name_char))
            return invalid(text, "bad character in the host");
    }
    url.host = ascii_lowered(host);

    // "host:" with nothing after the colon names no port, as if it were absent.
    if (!port.empty()) {
        // Five digits at most keep the sum at 99999 or less, so it cannot overflow a 32-bit
        // unsigned before it is compared. "00080" is read as 80, while "000080" is too long.
        if (!std::ranges::all_of(port, is_digit) || port.size() > 5)
            return invalid(text, "the port must be a number from 0 to 65535");
        unsigned value = 0;
        for (char c : port)
            value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 65535)
            return invalid(text, "the port must be a number from 0 to 65535");
        url.port = static_cast<std::uint16_t>(value);
    }
    return url;
}

} // namespace

Result<Url> parse_url(std::string_view text)
{
    if (!std::ranges::all_of(text, is_visible_ascii))
        return invalid(text, "blanks, control characters and non-ASCII characters must be percent-encoded");

    auto const scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos)
        return invalid(text, "not an absolute address");
    Url url;
    url.scheme = ascii_lowered(text.substr(0, scheme_end));
    if (url.scheme != "http" && url.scheme != "https")
        return invalid(text, "the scheme must be http or https");

    auto rest = text.substr(scheme_end + 3);
    // The delimiter itself stays at the front of `rest`, where the searches for "#" and "?" still
    // need it.
    auto const authority_end = rest.find_first_of("/?#");
    auto const authority = rest.substr(0, authority_end);
    rest = authority_end == std::string_view::npos ? std::string_view {} : rest.substr(authority_end);
    // Only the authority is searched, so an "@" in a path or query is accepted.
    if (authority.find('@') != std::string_view::npos)
        return invalid(text, "user information is not accepted");

    auto parsed = parse_authority(text, authority, std::move(url));
    if (!parsed)
        return parsed;
    url = std::move(parsed.value());

    // The fragment goes before the query because it may contain a "?": "/a#b?c" has the fragment
    // "b?c" and no query.
    if (auto const hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto const question = rest.find('?'); question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    url.path = rest.empty() ? "/" : std::string(rest);
    return url;
}

} // namespace vantaroks
