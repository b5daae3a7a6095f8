/*
 * Checks that decode_call turns a page's JSON message into one of two call shapes or an error, and
 * that outcomes are encoded as objects with a single key. Two parameterized suites run over
 * tables: the first expects a refusal with a reason, the second sends unusual text through
 * writeText and compares what the operation would receive. Single tests cover the two shapes, deep
 * nesting and the encoding.
 */
#include "bridge/command_call.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace vantaroks;
using namespace std::string_literals;

namespace {

struct MalformedCase {
    char const* name;
    // Holds its own length, because some messages contain a NUL at which a C string would end.
    std::string message;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(MalformedCase const& c, std::ostream* out) { *out << c.name; }

// A message is a call only if it is an object with an object under args and names, as strings,
// either a command or a group together with an operation, but not both. The s suffix on the NUL
// rows keeps the bytes after the NUL, which conversion from a plain literal would drop.
MalformedCase const malformed_cases[] = {
    { "not JSON", "{command: get_guid}" },
    { "empty message", "" },
    { "array", R"([{"command":"get_guid","args":{}}])" },
    { "string", R"("get_guid")" },
    { "null", "null" },
    { "args missing", R"({"command":"get_guid"})" },
    { "args an array", R"({"command":"get_guid","args":[]})" },
    { "args a string", R"({"group":"Clipboard","operation":"writeText","args":"hi"})" },
    { "args null", R"({"command":"get_guid","args":null})" },
    { "command a number", R"({"command":1,"args":{}})" },
    { "command and group", R"({"command":"get_guid","group":"App","operation":"getName","args":{}})" },
    { "group without operation", R"({"group":"App","args":{}})" },
    { "operation without group", R"({"operation":"getName","args":{}})" },
    { "group a number", R"({"group":7,"operation":"getName","args":{}})" },
    { "nothing named", R"({"args":{}})" },
    { "invalid UTF-8 outside a string", "{\"command\":\"get_guid\",\"args\":{}}\xFF" },
    // The JSON reader takes a NUL byte for the end of its input: what follows
    // must not be ignored.
    { "NUL after a whole call", "{\"command\":\"nope\",\"args\":{}}\0}}}{not json \xFF"s },
    { "NUL after a whole call, nothing else", "{\"command\":\"get_guid\",\"args\":{}}\0"s },
    { "NUL inside a string", "{\"command\":\"get\0guid\",\"args\":{}}"s },
};

class MalformedMessage : public testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedMessage, IsNoCallAndSaysWhy)
{
    Result<CommandCall> const call = decode_call(GetParam().message);
    ASSERT_FALSE(call.has_value());
    EXPECT_FALSE(call.error().context.empty());
    // The reason is carried by the context alone; the code stays zero.
    EXPECT_EQ(call.error().code, 0u);
}

// CaseName replaces whatever is not a letter or digit by '_', so "not JSON" is listed as not_JSON.
// Names that differ only in such characters would collide, and GoogleTest needs them unique.
INSTANTIATE_TEST_SUITE_P(Messages, MalformedMessage, testing::ValuesIn(malformed_cases), testing_support::CaseName {});

struct TextCase {
    char const* name;
    std::string data_json; // the JSON text of writeText's `data`
    // A lone surrogate or a broken sequence becomes one U+FFFD. Of two high surrogates and a low
    // one, the first is replaced and the other two join as U+1F600.
    std::string expected;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(TextCase const& c, std::ostream* out) { *out << c.name; }

// Texts a page can send that the JSON reader would refuse as they stand:
// they must reach the operation, repaired, rather than leave the call
// unanswered.
TextCase const text_cases[] = {
    { "lone high surrogate", R"("a\ud800b")", "a\uFFFDb" },
    { "lone low surrogate", R"("\udc00")", "\uFFFD" },
    { "high surrogate at the end", R"("a\uD83D")", "a\uFFFD" },
    { "two high surrogates then a low", R"("\ud83d\ud83d\ude00")", "\uFFFD\U0001F600" },
    { "pair kept", R"("\ud83d\ude00")", "\U0001F600" },
    { "escaped backslash before u kept", R"("\\ud800")", "\\ud800" },
    { "invalid UTF-8 byte", "\"a\xFF"
                            "b\"",
        "a\uFFFDb" },
    { "truncated sequence", "\"\xE2\x82\"", "\uFFFD" },
    { "NUL escape kept", R"("a\u0000b")", std::string("a\0b", 3) },
};

class CallText : public testing::TestWithParam<TextCase> { };

TEST_P(CallText, ReachesTheOperationAsValidUnicode)
{
    // The case's text is pasted in as it stands, with its own quotes, so that damaged escapes and
    // bytes reach the decoder unchanged.
    Result<CommandCall> const call
        = decode_call(R"({"group":"Clipboard","operation":"writeText","args":{"data":)" + GetParam().data_json + "}}");
    ASSERT_TRUE(call.has_value()) << call.error().context;
    // std::get throws if the call was decoded as the other shape, which also fails the test.
    auto const& builtin = std::get<BuiltInCall>(*call);
    EXPECT_EQ(builtin.args.at("data").get<std::string>(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CallText, testing::ValuesIn(text_cases), testing_support::CaseName {});

TEST(CommandCall, DecodesBothShapes)
{
    // The blank at the end of the name is deliberate input: decoding must not trim it.
    Result<CommandCall> const own = decode_call(R"({"command":"get_guid ","args":{"x":1}})");
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(std::get<OwnCommandCall>(*own).name, "get_guid ");

    Result<CommandCall> const builtin = decode_call(R"({"group":"Shell","operation":"open","args":{"path":"p"}})");
    ASSERT_TRUE(builtin.has_value());
    auto const& call = std::get<BuiltInCall>(*builtin);
    EXPECT_EQ(call.group, "Shell");
    EXPECT_EQ(call.operation, "open");
    // The inner braces hold a key and its value, which the JSON library reads as an object rather
    // than an array.
    EXPECT_EQ(call.args, nlohmann::json({ { "path", "p" } }));
}

TEST(CommandCall, DeeplyNestedArgumentsDecodeWithoutExhaustingTheStack)
{
    // As many closing brackets follow, so the message is valid JSON and only its depth is on
    // trial. Decoding or destroying the value with one recursion per level could use up the stack
    // at 200000 levels.
    std::string const depth(200000, '[');
    std::string const message
        = R"({"command":"get_guid","args":{"x":)" + depth + std::string(depth.size(), ']') + "}}";
    EXPECT_TRUE(decode_call(message).has_value());
}

TEST(CommandCall, EncodesEachOutcomeAsItsEnvelope)
{
    // A null result still gets its reply key, so the receiver can tell it from a rejection.
    EXPECT_EQ(encode_outcome(Reply { nullptr }), R"({"reply":null})");
    EXPECT_EQ(encode_outcome(Reply { "3d12" }), R"({"reply":"3d12"})");
    EXPECT_EQ(encode_outcome(Rejection { "command x not found" }), R"({"rejection":"command x not found"})");
    EXPECT_EQ(encode_malformed("why"), R"({"malformed":"why"})");
}

} // namespace
