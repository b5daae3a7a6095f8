/*
 * Compares the answer of lies_within_origin for a table of addresses with the expected one,
 * against one fixed origin, and checks separately what an empty origin does.
 */
#include "web_view/origin_scope.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace vantaroks;

namespace {

constexpr std::string_view origin = "vantaroks://app";

struct AddressCase {
    char const* name;
    std::string_view address;
    bool within;
};

// Beginning with the origin's 15 characters is not enough: what follows must end the host. The end
// of the address, '/', '?' and '#' do so; '.', '@' and ':' carry the authority on, so those
// addresses belong elsewhere.
AddressCase const address_cases[] = {
    { "root", "vantaroks://app/", true },
    { "origin alone", "vantaroks://app", true },
    { "asset", "vantaroks://app/assets/index-1a2b3c4d.js", true },
    { "query", "vantaroks://app?x=1", true },
    { "fragment", "vantaroks://app#top", true },
    { "dropped file", "file:///home/user/picture.png", false },
    { "web page", "https://example.com/", false },
    { "longer host", "vantaroks://app.example.com/", false },
    { "user info trick", "vantaroks://app@example.com/", false },
    { "port", "vantaroks://app:8080/", false },
    { "other host same scheme", "vantaroks://other/", false },
    { "origin inside the path", "https://example.com/vantaroks://app/", false },
    { "blank page", "about:blank", false },
    { "data address", "data:text/html,<p>hi</p>", false },
    { "empty", "", false },
};

class LiesWithinOrigin : public testing::TestWithParam<AddressCase> { };

TEST_P(LiesWithinOrigin, Decides)
{
    EXPECT_EQ(lies_within_origin(GetParam().address, origin), GetParam().within) << GetParam().address;
}

// GoogleTest takes only letters, digits and underscores in these names, and the table's names hold
// spaces, so CaseName supplies them.
INSTANTIATE_TEST_SUITE_P(Cases, LiesWithinOrigin, testing::ValuesIn(address_cases),
    testing_support::CaseName {});

} // namespace

TEST(LiesWithinOrigin, EmptyOriginAdmitsNothing)
{
    EXPECT_FALSE(lies_within_origin("vantaroks://app/", ""));
}
