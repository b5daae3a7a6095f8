/*
 * Checks how POSIX locale names become BCP 47 language tags, first one name at a time from a
 * table, then over a list in which the first name that has a language decides. Names without a
 * usable language give an empty optional, not an empty string or an error.
 */
#include "text/language_tag.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

using namespace vantaroks;

namespace {

// The views point at string literals, which last as long as the program; a view of a temporary
// string would dangle by the time the test runs.
struct LocaleCase {
    char const* name;
    std::string_view locale;
    std::optional<std::string> tag;
};

// A region is two letters or three digits, so es_419 passes and de_DEU does not. A malformed part
// rejects the whole name: de_ gives nothing rather than de.
LocaleCase const locale_cases[] = {
    { "language and region with codeset", "de_DE.UTF-8", "de-DE" },
    { "language and region", "pt_BR", "pt-BR" },
    { "language alone", "fr", "fr" },
    { "modifier dropped", "sr_RS@latin", "sr-RS" },
    { "codeset and modifier dropped", "ca_ES.UTF-8@valencia", "ca-ES" },
    { "three-letter language", "fil_PH", "fil-PH" },
    { "numeric region", "es_419", "es-419" },
    { "case normalised", "EN_us", "en-US" },
    { "C has no language", "C", std::nullopt },
    { "C with codeset has no language", "C.UTF-8", std::nullopt },
    { "POSIX has no language", "POSIX", std::nullopt },
    { "empty", "", std::nullopt },
    { "region malformed", "de_DEU", std::nullopt },
    { "language not letters", "d3_DE", std::nullopt },
    { "empty region", "de_", std::nullopt },
};

class LanguageTagFromLocale : public testing::TestWithParam<LocaleCase> { };

TEST_P(LanguageTagFromLocale, GivesTheBcp47Tag)
{
    EXPECT_EQ(language_tag_from_locale(GetParam().locale), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTagFromLocale, testing::ValuesIn(locale_cases),
    testing_support::CaseName {});

} // namespace

TEST(FirstLanguageTag, SkipsNamesWithoutALanguage)
{
    // The order in which GLib lists the names for LANGUAGE=C:de_AT.
    std::array<std::string_view const, 5> const names { "C", "de_AT.UTF-8", "de_AT", "de", "C" };
    // C is passed over and de_AT.UTF-8 gives de-AT; the plain de further on must not win.
    EXPECT_EQ(first_language_tag(names), "de-AT");
}

TEST(FirstLanguageTag, NothingWhenNoNameHasALanguage)
{
    // No default language is made up when the list runs out.
    std::array<std::string_view const, 2> const names { "C.UTF-8", "C" };
    EXPECT_EQ(first_language_tag(names), std::nullopt);
}
