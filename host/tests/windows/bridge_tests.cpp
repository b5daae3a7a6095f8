// The WebView2 bridge's host side without the web view: the page's
// identified call read, the call dispatched with the sender's address through the
// real dispatcher, and the answer wrapped with the call's id.

#include "suites.h"

#include "bridge/call_ids.h"
#include "command_calls.h"
#include "web_view/private_origin.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vantaroks::windows_tests {
namespace {

using nlohmann::json;
using windows_shell::identified_envelope;
using windows_shell::read_identified_call;

void run_identified_call_cases(Checks& checks)
{
    struct Case {
        char const* name;
        std::string message;
        bool readable;
    };
    // Both members must be JSON strings. The call's own text is not looked into at this stage:
    // `call` as an object is refused even though its content would make a good command.
    Case const cases[] = {
        { "a call with its id", R"({"id":"n:1","call":"{\"command\":\"get_guid\",\"args\":{}}"})", true },
        { "not JSON", "get_guid", false },
        { "not an object", R"(["n:1","{}"])", false },
        { "no id", R"({"call":"{}"})", false },
        { "an id that is no string", R"({"id":1,"call":"{}"})", false },
        { "a call that is no JSON text", R"({"id":"n:1","call":{"command":"get_guid"}})", false },
    };
    for (auto const& test : cases)
        checks.expect_equal(read_identified_call(test.message).has_value(), test.readable,
            std::string("identified call: ") + test.name);

    auto const answered = identified_envelope("n:7", R"({"reply":"guid"})");
    // Parsed before it is compared, so the order in which the envelope writes its members does not
    // matter.
    checks.expect(answered && json::parse(*answered) == json { { "id", "n:7" }, { "reply", "guid" } },
        "the answer carries the call's id beside the outcome", answered.value_or("(none)"));
    // The byte 0xFF cannot occur in UTF-8. The check asks only that an envelope comes back, not
    // what id it carries.
    auto const bad_id = identified_envelope(std::string("n:\xFF", 3), R"({"rejection":"no"})");
    checks.expect(bad_id.has_value(), "an id that is not UTF-8 still gets its answer");
}

// One call as the bridge handles it; the answer envelope parsed.
json round_trip(Dispatcher const& dispatcher, std::string const& message, std::string const& page_address)
{
    // A message without a readable id has nothing to address an answer to, so the result is a null
    // JSON value. The same null stands for a dispatch that gave no outcome in time, which is why
    // the checks below mostly ask for an object first.
    auto const identified = read_identified_call(message);
    if (!identified)
        return nullptr;
    auto call = decode_call(identified->call_text);
    std::string answer;
    if (!call) {
        // A call that does not decode is answered here and never reaches the dispatcher, yet it
        // goes through the same envelope and so keeps its id.
        answer = encode_malformed(call.error().context);
    } else {
        auto const outcome = call_and_wait(dispatcher, std::move(*call), page_address);
        if (!outcome)
            return nullptr;
        answer = encode_outcome(*outcome);
    }
    // A failed envelope becomes the text "null", so that parse() still has valid JSON to read.
    return json::parse(identified_envelope(identified->id, answer).value_or("null"));
}

void run_round_trips(Checks& checks, Dispatcher const& dispatcher)
{
    std::string const page = std::string(windows_private_origin) + "/";
    std::string const get_guid = R"({"id":"a:1","call":"{\"command\":\"get_guid\",\"args\":{}}"})";

    auto const guid = round_trip(dispatcher, get_guid, page);
    // The object test comes first because value() throws on a JSON null. The 36 characters are a
    // GUID's 32 hexadecimal digits and four hyphens.
    checks.expect(guid.is_object() && guid.value("id", "") == "a:1" && guid.contains("reply")
            && guid["reply"].is_string() && guid["reply"].get<std::string>().size() == 36,
        "get_guid from the private origin: the machine identifier, with the call's id", guid.dump());

    // The message is the same as before and only the page address differs, so a rejection here can
    // come only from the sender.
    auto const foreign = round_trip(dispatcher, get_guid, "https://app.vantaroks.invalid.example/");
    checks.expect(foreign.is_object() && foreign.contains("rejection") && !foreign.contains("reply"),
        "get_guid from a foreign page is rejected", foreign.dump());

    // The command name ends in a space. The expected text therefore has two spaces before "not",
    // one from the name and one from the sentence, which shows that the name was neither trimmed
    // nor matched to get_guid.
    auto const unknown = round_trip(dispatcher, R"({"id":"a:2","call":"{\"command\":\"get_guid \",\"args\":{}}"})", page);
    checks.expect(unknown.value("rejection", "") == "command get_guid  not found",
        "another name is not found, exactly as sent", unknown.dump());

    // The call text is valid JSON but names no command. The id sits outside that text, so the
    // answer can still carry it.
    auto const malformed = round_trip(dispatcher, R"({"id":"a:3","call":"{\"args\":{}}"})", page);
    checks.expect(malformed.is_object() && malformed.value("id", "") == "a:3" && malformed.contains("malformed"),
        "a call that is not well formed is answered as malformed", malformed.dump());

    // The identified call's \u0000 reaches the call text as a NUL byte; the call
    // before it must not be answered as if the text ended there.
    auto const with_nul = round_trip(dispatcher,
        R"({"id":"a:4","call":"{\"command\":\"nope\",\"args\":{}}\u0000}}}{not json"})", page);
    // Had the text been cut at the NUL, the remaining call to "nope" would be well formed and come
    // back as a rejection, so the absence of one is checked too.
    checks.expect(with_nul.is_object() && with_nul.contains("malformed") && !with_nul.contains("rejection"),
        "a call text holding a NUL is answered as malformed", with_nul.dump());
}

} // namespace

int run_bridge_tests()
{
    Checks checks("bridge");
    run_identified_call_cases(checks);
    // The surface lives until the round trips are over, as they use its dispatcher by reference.
    // When it cannot start, start_dispatch has already recorded a failed check, so finish() still
    // returns 1.
    if (auto const surface = start_dispatch(checks))
        run_round_trips(checks, surface->dispatcher());
    return checks.finish();
}

} // namespace vantaroks::windows_tests
