#include "sha256.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantaroks::probe;

namespace {

struct DigestCase {
    char const* name;
    std::string message;
    char const* expected_hex;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(DigestCase const& c, std::ostream* out) { *out << c.name; }

class Sha256 : public testing::TestWithParam<DigestCase> { };

TEST_P(Sha256, MatchesPublishedTestVectors)
{
    std::string const& message = GetParam().message;
    auto const digest = sha256({ reinterpret_cast<std::uint8_t const*>(message.data()), message.size() });
    EXPECT_EQ(to_hex(digest), GetParam().expected_hex);
}

// The FIPS 180 examples, plus lengths on both sides of the padding boundary
// (55 bytes fit one final block, 56 need two) and a million bytes.
INSTANTIATE_TEST_SUITE_P(Vectors, Sha256,
    testing::Values(
        DigestCase { "Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        DigestCase { "Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        DigestCase { "TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        DigestCase { "FiftyFiveBytes", std::string(55, 'a'),
            "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318" },
        DigestCase { "FiftySixBytes", std::string(56, 'a'),
            "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a" },
        DigestCase { "SixtyFourBytes", std::string(64, 'a'),
            "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb" },
        DigestCase { "MillionBytes", std::string(1000000, 'a'),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" }),
    [](testing::TestParamInfo<DigestCase> const& info) { return std::string(info.param.name); });

} // namespace
