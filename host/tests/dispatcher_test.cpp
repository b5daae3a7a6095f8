/*
 * Sends raw JSON messages through the decoder and the Dispatcher and checks the encoded envelopes
 * that come back. Registry, clipboard, opener and threads are fakes owned by the fixture. Starting
 * a call and running its queued work are separate steps, so a test can look at what is answered at
 * once and what waits. A large table covers single calls; the tests after it cover state kept
 * between calls, effects on the fakes, and many calls in flight together.
 */
#include "bridge/dispatcher.h"

#include "case_name.h"
#include "fake_command_services.h"
#include "fake_registry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantaroks;
using namespace vantaroks::testing_support;

namespace {

constexpr char const* private_page = "vantaroks://app/";
constexpr char16_t const* guid16 = u"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
constexpr char const* guid_reply = R"({"reply":"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4"})";

OperationConstants test_config()
{
    // The table's replies for name, version, title and closable come from these values. The
    // resizable fact is not set here, and the table expects false for it.
    return OperationConstants {
        .private_origin = "vantaroks://app",
        .window_label = "main",
        .app_name = "vantaroks",
        .app_version = "1.0.0",
        .shell_version = "test shell 1",
        .window = WindowFacts { .title = "vantaroks", .closable = true, .decorated = true },
    };
}

// Every answer a call got, and whether each came on the UI thread.
struct Answers {
    std::vector<std::string> envelopes;
    // Combined with each new answer, so one answer off the UI thread leaves it false for good. It
    // is also true when no answer came, which is why the count has to be checked as well.
    bool all_on_ui_thread = true;
};

// Not a gtest class itself, so that the table test and the plain tests can both inherit it beside
// their own gtest base. Each test gets a new fixture, hence empty queues and empty records.
class DispatchOwnerFixture {
protected:
    DispatchOwnerFixture()
    {
        // The bytes are UTF-16 with a terminating zero, while the expected reply carries the
        // identifier without that zero.
        registry.data = utf16le(std::u16string(guid16) + u'\0');
    }

    // Starts a call the way the bridge does, from the UI thread.
    std::shared_ptr<Answers> start(std::string_view message, std::string_view page = private_page)
    {
        // Shared with the callback, which may run long after this function has returned. The
        // caller sees answers arrive through the same object.
        auto answers = std::make_shared<Answers>();
        Result<CommandCall> call = decode_call(message);
        EXPECT_TRUE(call.has_value()) << "the test's message is a well-formed call: " << message;
        // A message that does not decode has already failed the expectation above. Returning here
        // keeps the empty result from being dereferenced; the caller gets a record with no
        // answers.
        if (!call)
            return answers;
        // The flag is up for the length of dispatch, so an answer given before it returns counts
        // as given on the UI thread. It goes down again afterwards, and from then on the fake
        // runtime sets it around each piece of work it runs.
        tasks.on_ui_thread = true;
        dispatcher.dispatch(std::move(*call), page, [this, answers](Outcome const& outcome) {
            answers->envelopes.push_back(encode_outcome(outcome));
            answers->all_on_ui_thread = answers->all_on_ui_thread && tasks.on_ui_thread;
        });
        tasks.on_ui_thread = false;
        return answers;
    }

    // One call, run to its end; its only answer.
    std::string call(std::string_view message, std::string_view page = private_page)
    {
        // Nothing queued runs until run_all, which goes on until both queues are empty, including
        // work that other work adds on the way.
        auto const answers = start(message, page);
        tasks.run_all();
        EXPECT_EQ(answers->envelopes.size(), 1u) << message;
        EXPECT_TRUE(answers->all_on_ui_thread) << message;
        // With no answer the count above has already failed; the empty string avoids calling front
        // on an empty vector and lets the test go on.
        return answers->envelopes.empty() ? std::string() : answers->envelopes.front();
    }

    // Declaration order matters: the clipboard's initializer uses the task runtime, and the
    // dispatcher's uses all four fakes, so the dispatcher has to stay last. Tests change the fakes
    // after construction and expect the next call to see it.
    FakeRegistry registry;
    FakeTaskRuntime tasks;
    FakeClipboard clipboard { tasks };
    FakeOpener opener;
    Dispatcher dispatcher
        = Dispatcher::create(test_config(), DispatcherServices { registry, tasks, clipboard, opener }).value();
};

// Short envelopes are compared whole. For long refusals a telling part is enough, so the rest of
// the wording can change without touching the case.
enum class Match {
    exactly,
    containing,
};

struct DispatchCase {
    char const* name;
    std::string message;
    std::string expected; // the envelope, or a part of it
    Match match = Match::exactly;
    // Last in the aggregate, so a case that names another page must also spell out its match.
    std::string page = private_page;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(DispatchCase const& c, std::ostream* out) { *out << c.name; }

DispatchCase const dispatch_cases[] = {
    // The program's own command.
    { "get_guid", R"({"command":"get_guid","args":{}})", guid_reply },
    { "get_guid with arguments ignored", R"({"command":"get_guid","args":{"upper":true,"x":[1]}})", guid_reply },
    { "get_guid from a page of the private origin", R"({"command":"get_guid","args":{}})", guid_reply, Match::exactly,
        "vantaroks://app/assets/index.js?x#y" },
    { "case differs", R"({"command":"Get_guid","args":{}})", R"({"rejection":"command Get_guid not found"})" },
    { "upper case", R"({"command":"GET_GUID","args":{}})", R"({"rejection":"command GET_GUID not found"})" },
    { "trailing blank", R"({"command":"get_guid ","args":{}})", R"({"rejection":"command get_guid  not found"})" },
    { "leading blank", R"({"command":" get_guid","args":{}})", R"({"rejection":"command  get_guid not found"})" },
    { "empty name", R"({"command":"","args":{}})", R"({"rejection":"command  not found"})" },
    { "plugin prefix before get_guid", R"({"command":"plugin:get_guid","args":{}})",
        R"(plug-in command \"plugin:get_guid\" not found)", Match::containing },

    // The origin check comes first, whatever the call.
    { "get_guid from a foreign page", R"({"command":"get_guid","args":{}})",
        R"(no scope is defined for window \"main\" and page address \"https://example.com/\")", Match::containing,
        "https://example.com/" },
    { "writeText from a foreign page", R"({"group":"Clipboard","operation":"writeText","args":{"data":"x"}})",
        R"(no scope is defined for window \"main\")", Match::containing, "https://example.com/" },
    { "unknown name from a foreign page", R"({"command":"nope","args":{}})", R"(no scope is defined)",
        Match::containing, "http://localhost:1420/" },
    { "look-alike host", R"({"command":"get_guid","args":{}})", R"(no scope is defined)", Match::containing,
        "vantaroks://app.example.com/" },
    { "user information trick", R"({"command":"get_guid","args":{}})", R"(no scope is defined)", Match::containing,
        "vantaroks://app@example.com/" },
    { "no page yet", R"({"command":"get_guid","args":{}})", R"(page address \"\")", Match::containing, "" },

    // Groups and operations the allowlist refuses.
    { "unknown group", R"({"group":"Fs","operation":"readFile","args":{}})",
        R"(group \"Fs\" is not enabled: enable one of its operations in the allowlist)", Match::containing },
    { "group in lower case", R"({"group":"clipboard","operation":"writeText","args":{"data":"x"}})",
        R"(group \"clipboard\" is not enabled)", Match::containing },
    { "clipboard read", R"({"group":"Clipboard","operation":"readText","args":{}})",
        "clipboard > readText is not on the allowlist", Match::containing },
    { "window change", R"({"group":"Window","operation":"setTitle","args":{"value":"x"}})",
        "window > setTitle is not on the allowlist", Match::containing },
    { "window operation unknown", R"({"group":"Window","operation":"fly","args":{}})",
        "window > fly is not on the allowlist", Match::containing },
    { "app hide", R"({"group":"App","operation":"hide","args":{}})", "app > hide is not on the allowlist",
        Match::containing },
    { "notification shown", R"({"group":"Notification","operation":"notify","args":{"title":"x"}})",
        "notification > notify is not on the allowlist", Match::containing },
    { "program run", R"({"group":"Shell","operation":"execute","args":{"program":"sh"}})",
        "shell > execute is not on the allowlist", Match::containing },

    // The decoder's own refusals.
    { "clipboard operation unknown", R"({"group":"Clipboard","operation":"clear","args":{}})",
        R"(unknown operation \"clear\" of group Clipboard, expected one of writeText, readText)", Match::containing },
    { "writeText without data", R"({"group":"Clipboard","operation":"writeText","args":{}})",
        R"(invalid arguments for Clipboard > writeText: field \"data\" is missing)", Match::containing },
    { "writeText data a number", R"({"group":"Clipboard","operation":"writeText","args":{"data":5}})",
        R"(field \"data\" must be a string)", Match::containing },
    { "open path an object", R"({"group":"Shell","operation":"open","args":{"path":{}}})",
        R"(invalid arguments for Shell > open: field \"path\" must be a string)", Match::containing },
    { "open with a number", R"({"group":"Shell","operation":"open","args":{"path":"https://ab","with":1}})",
        R"(field \"with\" must be a string)", Match::containing },
    { "listen without handler", R"({"group":"Event","operation":"listen","args":{"event":"ready"}})",
        R"(field \"handler\" is missing)", Match::containing },
    { "listen with a negative handler", R"({"group":"Event","operation":"listen","args":{"event":"ready","handler":-1}})",
        R"(field \"handler\" must be a whole number)", Match::containing },
    { "event name with spaces", R"({"group":"Event","operation":"emit","args":{"event":"a b"}})",
        R"(field \"event\" must be a non-empty name)", Match::containing },

    // The operations that are answered.
    { "app name", R"({"group":"App","operation":"getName","args":{}})", R"({"reply":"vantaroks"})" },
    { "app version", R"({"group":"App","operation":"getVersion","args":{}})", R"({"reply":"1.0.0"})" },
    { "window title", R"({"group":"Window","operation":"title","args":{}})", R"({"reply":"vantaroks"})" },
    { "window resizable", R"({"group":"Window","operation":"isResizable","args":{}})", R"({"reply":false})" },
    { "window closable", R"({"group":"Window","operation":"isClosable","args":{}})", R"({"reply":true})" },
    { "notification permission", R"({"group":"Notification","operation":"isPermissionGranted","args":{}})",
        R"({"reply":false})" },
    { "notification request", R"({"group":"Notification","operation":"requestPermission","args":{}})",
        R"({"reply":"denied"})" },
    { "listen", R"({"group":"Event","operation":"listen","args":{"event":"ready","handler":7}})", R"({"reply":7})" },
    { "unlisten", R"({"group":"Event","operation":"unlisten","args":{"event":"ready","eventId":7}})",
        R"({"reply":null})" },
    { "emit", R"({"group":"Event","operation":"emit","args":{"event":"app:ready","payload":{"a":1}}})",
        R"({"reply":null})" },
    { "writeText", R"({"group":"Clipboard","operation":"writeText","args":{"data":"AB-12"}})", R"({"reply":null})" },
    { "writeText empty", R"({"group":"Clipboard","operation":"writeText","args":{"data":""}})", R"({"reply":null})" },
    { "open", R"({"group":"Shell","operation":"open","args":{"path":"https://example.com"}})", R"({"reply":null})" },
    { "open with a known opener", R"({"group":"Shell","operation":"open","args":{"path":"mailto:ab","with":"xdg-open"}})",
        R"({"reply":null})" },
    { "open with null", R"({"group":"Shell","operation":"open","args":{"path":"tel:12","with":null}})",
        R"({"reply":null})" },

    // What the open operation refuses itself.
    { "open outside the link scope", R"({"group":"Shell","operation":"open","args":{"path":"https://a"}})",
        R"(the argument at position 0 failed the regular-expression check \"^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+\")",
        Match::containing },
    { "open with an unknown opener", R"({"group":"Shell","operation":"open","args":{"path":"https://ab","with":"sh"}})",
        R"(program \"sh\" is not one of the shell's opener programs (xdg-open, gio))", Match::containing },
};

class DispatchTable : public DispatchOwnerFixture, public testing::TestWithParam<DispatchCase> { };

TEST_P(DispatchTable, AnswersOnceWithTheExpectedOutcome)
{
    // The helper also checks that there was exactly one answer and that it came on the UI thread,
    // so every row of the table covers this too.
    std::string const envelope = call(GetParam().message, GetParam().page);
    if (GetParam().match == Match::exactly)
        EXPECT_EQ(envelope, GetParam().expected);
    else
        EXPECT_NE(envelope.find(GetParam().expected), std::string::npos) << envelope;
}

INSTANTIATE_TEST_SUITE_P(Calls, DispatchTable, testing::ValuesIn(dispatch_cases), CaseName {});

class Dispatch : public DispatchOwnerFixture, public testing::Test { };

// The loop calls start without running the queues, so an envelope present at that point was given
// inside dispatch. It covers the program's own command, an unknown command and an operation the
// allowlist refuses.
TEST_F(Dispatch, OwnCommandAndRefusalsAreAnsweredBeforeDispatchReturns)
{
    for (char const* message : { R"({"command":"get_guid","args":{}})", R"({"command":"x","args":{}})",
             R"({"group":"Clipboard","operation":"readText","args":{}})" }) {
        auto const answers = start(message);
        EXPECT_EQ(answers->envelopes.size(), 1u) << message;
    }
    // Built-in operations wait for their task.
    auto const pending = start(R"({"group":"App","operation":"getName","args":{}})");
    // Still empty because the fake runtime only queued the work; the answer appears once the
    // queues are run.
    EXPECT_TRUE(pending->envelopes.empty());
    tasks.run_all();
    EXPECT_EQ(pending->envelopes.size(), 1u);
}

TEST_F(Dispatch, GetGuidReadsTheRegistryAfreshAtEveryCall)
{
    EXPECT_EQ(call(R"({"command":"get_guid","args":{}})"), guid_reply);
    registry.data = utf16le(u"second\0");
    EXPECT_EQ(call(R"({"command":"get_guid","args":{}})"), R"({"reply":"second"})");
    // Two calls, two queries: a cached identifier would give one query and repeat the first reply.
    EXPECT_EQ(registry.queries, 2);
}

TEST_F(Dispatch, UnreadableIdentifierIsRejectedWithTheWindowsCodeAndLaterCallsReadAgain)
{
    // The fixture's dispatcher serves all three calls. First the value is absent (code 2), then it
    // has the wrong type (code 222), then it is sound again and must be read, so a failure may not
    // be remembered.
    registry.has_value = false;
    // The raw string has the delimiter x because its text contains a closing parenthesis followed
    // by a quote, which would end a plain one.
    EXPECT_EQ(call(R"({"command":"get_guid","args":{}})"),
        R"x({"rejection":"could not read the machine identifier (Windows error code 2)"})x");
    registry.has_value = true;
    registry.type = registry::reg_dword;
    EXPECT_NE(call(R"({"command":"get_guid","args":{}})").find("(Windows error code 222)"), std::string::npos);
    registry.type = registry::reg_sz;
    EXPECT_EQ(call(R"({"command":"get_guid","args":{}})"), guid_reply);
}

TEST_F(Dispatch, WriteTextPutsTheWholeTextOnTheClipboardFromTheUiThread)
{
    // 8 MiB of one letter, to show that a long text arrives uncut.
    std::string const huge(std::size_t { 8 } * 1024 * 1024, 'z');
    call(R"({"group":"Clipboard","operation":"writeText","args":{"data":"AB-12"}})");
    call(R"({"group":"Clipboard","operation":"writeText","args":{"data":""}})");
    // In a raw string the escape reaches the JSON decoder as written. It names half of a surrogate
    // pair, which has no UTF-8 form, and the clipboard receives the replacement character U+FFFD
    // in its place.
    call(R"({"group":"Clipboard","operation":"writeText","args":{"data":"a\ud800"}})");
    call(R"({"group":"Clipboard","operation":"writeText","args":{"data":")" + huge + "\"}}");
    // Each call ran to its end before the next began, so the writes are in call order. The empty
    // text counts as a write of its own.
    EXPECT_EQ(clipboard.writes, (std::vector<std::string> { "AB-12", "", "a\uFFFD", huge }));
}

TEST_F(Dispatch, ClipboardThatCannotBeTakenStillRepliesNull)
{
    // The fake now returns false and records nothing, yet the page still gets the null reply: a
    // failed clipboard write is not reported to it.
    clipboard.available = false;
    EXPECT_EQ(call(R"({"group":"Clipboard","operation":"writeText","args":{"data":"x"}})"), R"({"reply":null})");
    EXPECT_TRUE(clipboard.writes.empty());
}

TEST_F(Dispatch, OpenHandsOverTheAddressExactlyAsReceived)
{
    // The line feed comes after the part the link scope must find.
    call(R"({"group":"Shell","operation":"open","args":{"path":"https://ab\ncd%20 x"}})");
    // The first call's line feed is a JSON escape that the decoder turns into a real one, while
    // %20 and the blank must reach the opener as they are, neither decoded nor encoded.
    call(R"({"group":"Shell","operation":"open","args":{"path":"tel:12","with":"gio"}})");
    // A call without "with" hands over an empty program name.
    EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, std::string>> { { "https://ab\ncd%20 x", "" }, { "tel:12", "gio" } }));
}

TEST_F(Dispatch, RefusedAddressesAndProgramsOpenNothing)
{
    // One refusal for each reason: an address outside the link scope, a program that is not among
    // the known openers, and a foreign page whose address and message would otherwise do.
    call(R"({"group":"Shell","operation":"open","args":{"path":"file:///etc/passwd"}})");
    call(R"({"group":"Shell","operation":"open","args":{"path":"https://ab","with":"/bin/sh"}})");
    call(R"({"group":"Shell","operation":"open","args":{"path":"https://ab"}})", "https://example.com/");
    // The fake records whatever it is asked to open, so an empty list shows that the refusals came
    // before the opener was reached.
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Dispatch, SystemRefusalToOpenBecomesARejectionWithItsError)
{
    // The fake returns this error instead of opening. The rejection is built from the address, the
    // error's text and its code, here 15.
    opener.refusal = SystemError { 15, "g-io-error-quark: Operation not supported" };
    EXPECT_EQ(call(R"({"group":"Shell","operation":"open","args":{"path":"https://example.com"}})"),
        R"x({"rejection":"failed to open \"https://example.com\": g-io-error-quark: Operation not supported (error code 15)"})x");
}

// Calls of every kind in flight at once, their work run in a different
// random order each round: each call is answered exactly once, on the UI
// thread, with its own outcome.
TEST_F(Dispatch, ManyCallsInFlightAreEachAnsweredOnceInAnyOrder)
{
    // Each round starts 300 calls, five kinds times 60, before any queued work runs. The rounds
    // share one fixture, so what the fakes record adds up.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Keeps each call's own record beside the envelope it must get, so an answer delivered to
        // the wrong call shows up.
        struct Expected {
            std::shared_ptr<Answers> answers;
            std::string envelope;
        };
        std::vector<Expected> calls;
        for (int i = 0; i < 60; ++i) {
            // Makes the calls of a kind distinguishable: the listen with handler 12 must reply 12,
            // and the command c12 must be named in its own rejection.
            std::string const n = std::to_string(i);
            calls.push_back({ start(R"({"group":"Clipboard","operation":"writeText","args":{"data":")" + n + "\"}}"),
                R"({"reply":null})" });
            calls.push_back({ start(R"({"command":"get_guid","args":{}})"), guid_reply });
            calls.push_back({ start(R"({"group":"Event","operation":"listen","args":{"event":"e","handler":)" + n + "}}"),
                R"({"reply":)" + n + "}" });
            // One character short of the link scope, so this kind puts refusals among the
            // successful operations.
            calls.push_back({ start(R"({"group":"Shell","operation":"open","args":{"path":"https://a"}})"),
                R"({"rejection":"the argument at position 0 failed the regular-expression check \"^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+\""})" });
            calls.push_back({ start(R"({"command":"c)" + n + R"(","args":{}})"),
                R"({"rejection":"command c)" + n + R"( not found"})" });
        }
        std::mt19937 random(seed);
        // Each step takes one piece from either queue by chance, so tasks and UI-thread work of
        // different calls interleave. The failure message below names the seed, to run the same
        // round again.
        tasks.run_all(random);
        for (auto const& expected : calls) {
            // An assertion, not an expectation, because the next line reads the first answer.
            ASSERT_EQ(expected.answers->envelopes.size(), 1u) << "seed " << seed << ": " << expected.envelope;
            EXPECT_EQ(expected.answers->envelopes.front(), expected.envelope);
            EXPECT_TRUE(expected.answers->all_on_ui_thread);
        }
        // The writes of earlier rounds are still there: 60 after the first round, 120 after the
        // second, 300 after the fifth.
        EXPECT_EQ(clipboard.writes.size(), 60u * seed);
    }
}

} // namespace
