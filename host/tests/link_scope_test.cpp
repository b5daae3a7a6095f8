/*
 * Checks which addresses LinkScope admits, by running a table of addresses through it and
 * comparing yes or no. The table covers the accepted prefixes, the least text that must follow
 * them, characters outside ASCII, malformed UTF-8 and very long input.
 */
#include "services/link_scope.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantaroks;

namespace {

struct AddressCase {
    char const* name;
    // An owning string, because the long cases are built at run time by joining a prefix to a
    // repeated character.
    std::string address;
    bool admitted;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(AddressCase const& c, std::ostream* out) { *out << c.name; }

AddressCase const address_cases[] = {
    { "https with two letters", "https://ab", true },
    { "https with one letter", "https://a", false },
    { "http with two letters", "http://ab", true },
    { "mailto with two letters", "mailto:ab", true },
    { "mailto with one letter", "mailto:a", false },
    { "tel with two digits", "tel:12", true },
    { "tel with one digit", "tel:1", false },
    { "website", "https://vantaroks.example/join?ref=app#top", true },
    { "prefix alone", "https://", false },
    { "prefix then hyphen", "https://-ab", false },
    { "prefix then slash", "https:///ab", false },
    { "only line feeds after the first word character", "https://a\n\n", false },
    { "line feed after two letters", "https://ab\n", true },
    { "line feed before the second character", "mailto:a\nb", false },
    { "carriage return counts as a character", "https://a\r", true },
    { "line separator counts as a character", "https://a\u2028", true },
    { "next line counts as a character", "https://a\u0085", true },
    { "capital scheme", "HTTPS://ab", false },
    { "capital mailto", "Mailto:ab", false },
    { "file scheme", "file:///etc/passwd", false },
    { "ftp scheme", "ftp://ab", false },
    { "javascript scheme", "javascript:alert(1)", false },
    { "leading blank", " https://ab", false },
    { "prefix later in the text", "xhttps://ab", false },
    { "letter with a tilde", "https://\u00F1u", true },
    { "Arabic-Indic digit", "https://\u0663x", true },
    { "combining mark as the word character", "https://\u0301x", true },
    { "zero-width non-joiner as the word character", "https://\u200Cx", true },
    { "zero-width joiner as the word character", "https://\u200Dx", true },
    { "underscore", "https://_x", true },
    { "no-break space is no word character", "https://\u00A0ab", false },
    { "zero-width space is no word character", "https://\u200Bab", false },
    // A backtracking matcher runs out of stack on a long word run; the
    // answer must not change with the length.
    { "very long word run", "https://" + std::string(133'331, 'a'), true },
    { "very long word run after mailto", "mailto:" + std::string(1'000'000, 'x'), true },
    { "very long run of line feeds", "https://a" + std::string(200'000, '\n'), false },
    { "very long run after a hyphen", "https://-" + std::string(200'000, 'a'), false },
    { "not UTF-8 as the word character", "https://\xFF"
                                         "ab",
        false },
    { "not UTF-8 after the word character", "https://a\xFF", true },
    { "surrogate written in UTF-8 as the word character", "https://\xED\xA0\x80"
                                                          "ab",
        false },
};

class LinkScopeTable : public testing::TestWithParam<AddressCase> { };

TEST_P(LinkScopeTable, AdmitsOnlyWebMailAndTelephoneAddresses)
{
    // The matcher is built anew for each address, so no case can lean on the one before.
    EXPECT_EQ(LinkScope {}.admits(GetParam().address), GetParam().admitted);
}

// The prefix becomes part of the test names, so the filter Addresses/LinkScopeTable.* runs just
// this table.
INSTANTIATE_TEST_SUITE_P(Addresses, LinkScopeTable, testing::ValuesIn(address_cases), testing_support::CaseName {});

} // namespace
