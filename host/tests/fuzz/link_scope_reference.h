#pragma once

// The link scope's rule written out a second time, as plainly as it reads,
// for the fuzz targets to hold the real check against: the text decoded by
// ICU's string functions (U+FFFD for bytes that are not UTF-8), the word class
// built from its property names, and the expression's backtracking spelled
// out as a loop over every split of the word run.

#include <unicode/stringpiece.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vantaroks::fuzzing {

inline icu::UnicodeSet const& word_characters()
{
    static icu::UnicodeSet const set = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet built(UNICODE_STRING_SIMPLE("[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]"), status);
        if (U_FAILURE(status))
            std::abort();
        built.freeze();
        return built;
    }();
    return set;
}

inline bool reference_admits(std::string_view address)
{
    // Decoded into one buffer kept from call to call: a fresh allocation of
    // a long address at every run would cost more than the check.
    static std::u16string buffer;
    buffer.resize(address.size() + 1);
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(buffer.data(), static_cast<std::int32_t>(buffer.size()), &length, address.data(),
        static_cast<std::int32_t>(address.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
        std::abort();
    icu::UnicodeString const text(false, buffer.data(), length);
    for (char const* prefix : { "mailto:", "tel:", "http://", "https://" }) {
        icu::UnicodeString const start(prefix, -1, US_INV);
        if (!text.startsWith(start))
            continue;
        // (\w+)(.+): some split where the first part is all word characters
        // and the second begins with anything but a line feed.
        std::int32_t at = start.length();
        while (at < text.length()) {
            UChar32 const word = text.char32At(at);
            if (!word_characters().contains(word))
                return false;
            at = text.moveIndex32(at, 1);
            if (at < text.length() && text.char32At(at) != U'\n')
                return true;
        }
        return false;
    }
    return false;
}

} // namespace vantaroks::fuzzing
