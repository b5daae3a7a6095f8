// A page's message through call decoding and dispatch with in-memory
// services: decoded, dispatched from a page of the private origin or from
// another one, its background work run to the end. Every message gets
// exactly one outcome (a reply, a rejection, or "malformed"), every envelope
// is strict JSON, the opener only ever receives an address the link scope
// admits, and the clipboard only the call's exact text.

#include "bridge/command_call.h"
#include "bridge/dispatcher.h"
#include "invariant.h"
#include "link_scope_reference.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::fuzzing;

namespace {

// The same text in both encodings, and the two must stay equal: the registry serves the first, and
// the reply to get_guid is compared with the second.
constexpr std::u16string_view guid = u"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
constexpr std::string_view guid_utf8 = "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";

// Answers any key and any value name with the same identifier and never fails, so a get_guid call
// has exactly one right reply whatever the fuzzer sends.
class OneValueRegistry final : public registry::RegistryApi {
public:
    registry::Status open_key(registry::Key, char16_t const*, std::uint32_t, std::uint32_t, registry::Key& opened) override
    {
        opened = 1;
        return registry::error_success;
    }

    registry::Status query_value(registry::Key, char16_t const*, std::uint32_t& type, std::span<std::uint8_t> buffer,
        std::uint32_t& data_size) override
    {
        type = registry::reg_sz;
        // 36 UTF-16 units make 72 bytes, with no closing NUL. The size is set before the fit is
        // tested, so a caller with a smaller buffer learns what to offer next.
        data_size = static_cast<std::uint32_t>(guid.size() * 2);
        if (buffer.size() < data_size)
            return registry::error_more_data;
        for (std::size_t i = 0; i < guid.size(); ++i) {
            // Low byte first, as the registry stores text: `3` becomes 33 00.
            buffer[2 * i] = static_cast<std::uint8_t>(guid[i] & 0xFF);
            buffer[2 * i + 1] = static_cast<std::uint8_t>(guid[i] >> 8);
        }
        return registry::error_success;
    }

    registry::Status close_key(registry::Key) override { return registry::error_success; }
};

// Background work and UI-thread work in two queues, run in turn until both
// are empty; "the UI thread" is whoever runs the second queue.
class QueuedTasks final : public TaskRuntime {
public:
    // Everything runs on one real thread, and this flag stands for which thread it would be. The
    // two methods below that run work set it, and the fuzz target sets it around dispatch; the
    // clipboard and the answer callback check it.
    bool on_ui_thread = false;

    void spawn(Work task) override { m_background.push_back(std::move(task)); }

    bool run_on_ui_thread_and_wait(Work work) override
    {
        // A UI thread waiting for itself would never go on. The check also means the flag was
        // false on entry, so resetting it to false below restores the caller's state.
        require(!on_ui_thread, "only a worker waits for the UI thread");
        on_ui_thread = true;
        work();
        on_ui_thread = false;
        return true;
    }

    void post_to_ui_thread(Work work) override { m_ui.push_back(std::move(work)); }

    void run_all()
    {
        while (!m_background.empty() || !m_ui.empty()) {
            // Background work goes first, and a UI item runs only when no background work is
            // waiting.
            bool const ui = m_background.empty();
            auto& queue = ui ? m_ui : m_background;
            // Taken out of its queue before it runs, so whatever it spawns or posts is appended
            // and picked up by a later turn. The loop ends once work stops queuing more.
            Work work = std::move(queue.front());
            queue.pop_front();
            on_ui_thread = ui;
            work();
            on_ui_thread = false;
        }
    }

private:
    std::deque<Work> m_background;
    std::deque<Work> m_ui;
};

// Holds a reference to the tasks in order to read the flag, so they have to outlive it.
class RecordingClipboard final : public ClipboardWriter {
public:
    explicit RecordingClipboard(QueuedTasks const& tasks) : m_tasks(tasks) { }

    std::vector<std::string> writes;

    bool write_text(std::string_view text) override
    {
        require(m_tasks.on_ui_thread, "the clipboard is touched on the UI thread only");
        // Copied, because the view need not outlive the call and the writes are checked after all
        // work has run.
        writes.emplace_back(text);
        return true;
    }

private:
    QueuedTasks const& m_tasks;
};

class RecordingOpener final : public Opener {
public:
    std::vector<std::string> opened;

    std::span<std::string_view const> known_programs() const override { return m_programs; }

    // Nothing is launched and the program name is ignored. Success is the only answer, so a
    // rejected Shell.open comes from the checks ahead of this call.
    Result<Unit> open(std::string_view address, std::string_view) override
    {
        opened.emplace_back(address);
        return Unit {};
    }

private:
    std::array<std::string_view, 2> m_programs { "xdg-open", "gio" };
};

OperationConstants config()
{
    return OperationConstants {
        .private_origin = "vantaroks://app",
        .window_label = "main",
        .app_name = "vantaroks",
        .app_version = "1.0.0",
        .shell_version = "fuzz shell 1",
        .window = WindowFacts { .title = "vantaroks", .closable = true, .decorated = true },
    };
}

// The first two pages belong to the private origin, the other two do not. The last one begins with
// the origin's full text and goes on with a dot, so comparing prefixes without the closing slash
// would wrongly take it for private.
constexpr std::string_view pages[] = {
    "vantaroks://app/",
    "vantaroks://app/assets/index.js?x#y",
    "https://example.com/",
    "vantaroks://app.example.com/",
};

// The one envelope a message got, read back strictly: valid UTF-8, no NUL,
// an object with exactly one of the three members.
void check_envelope(std::string const& envelope)
{
    require(envelope.find('\0') == std::string::npos, "an envelope holds no NUL");
    // The last argument turns exceptions off: bad JSON or bad UTF-8 comes back as a discarded
    // value, and the next line turns that into a named invariant.
    nlohmann::json const read = nlohmann::json::parse(envelope, nullptr, false);
    require(!read.is_discarded(), "an envelope is strict JSON");
    require(read.is_object() && read.size() == 1, "an envelope is an object with one member");
    auto const member = read.begin();
    std::string const& key = member.key();
    require(key == "reply" || key == "rejection" || key == "malformed", "an envelope is a reply, rejection or malformed");
    // A reply may hold any JSON value, so its type is left open.
    if (key != "reply")
        require(member.value().is_string(), "a rejection or malformed envelope carries a text");
}

// Gives nullopt for an argument that is absent or not a string. Compared with a text, nullopt is
// unequal, so an address opened without a string `path` breaks the invariant too.
std::optional<std::string> string_argument(BuiltInCall const& call, char const* name)
{
    auto const field = call.args.find(name);
    if (field == call.args.end() || !field->is_string())
        return std::nullopt;
    return field->get<std::string>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the page, 6 % 4 giving the third one, and the rest is the message. An
    // input of one byte is an empty message.
    std::string_view const page = pages[data[0] % std::size(pages)];
    std::string_view const message(reinterpret_cast<char const*>(data + 1), size - 1);

    OneValueRegistry registry;
    QueuedTasks tasks;
    RecordingClipboard clipboard(tasks);
    RecordingOpener opener;
    // The services are declared before the dispatcher that works with them, so they are destroyed
    // after it.
    Dispatcher const dispatcher = Dispatcher::create(config(), { registry, tasks, clipboard, opener }).value();

    std::vector<std::string> envelopes;
    std::optional<Outcome> outcome;
    Result<CommandCall> call = decode_call(message);
    // A copy, because dispatch moves the call away and the checks further down compare its
    // arguments with what the services received.
    std::optional<CommandCall> const sent = call ? std::optional<CommandCall>(*call) : std::nullopt;
    if (!call) {
        require(!call.error().context.empty(), "a malformed message says why");
        envelopes.push_back(encode_malformed(call.error().context));
    } else {
        // Dispatch itself counts as UI-thread work, so a call answered at once passes the check in
        // the callback. Later answers come from run_all, which handles the flag itself.
        tasks.on_ui_thread = true;
        dispatcher.dispatch(std::move(*call), page, [&](Outcome const& answer) {
            require(tasks.on_ui_thread, "the page is answered on the UI thread");
            envelopes.push_back(encode_outcome(answer));
            outcome = answer;
        });
        tasks.on_ui_thread = false;
        tasks.run_all();
    }

    // Counted after the queues have run dry, so this catches a call that was never answered as
    // well as one answered twice.
    require(envelopes.size() == 1, "every message gets exactly one outcome");
    check_envelope(envelopes.front());

    auto const* builtin = sent ? std::get_if<BuiltInCall>(&*sent) : nullptr;
    bool const is_open = builtin && builtin->group == "Shell" && builtin->operation == "open";
    bool const is_write = builtin && builtin->group == "Clipboard" && builtin->operation == "writeText";

    // An upper bound, since a rejected open leaves the list empty. It also guards the loop below:
    // an address in the list means is_open holds, so `builtin` is not null there.
    require(opener.opened.size() <= (is_open ? 1u : 0u), "only Shell.open opens, and once");
    for (auto const& address : opener.opened) {
        require(reference_admits(address), "the opener only receives addresses inside the link scope");
        require(address == string_argument(*builtin, "path"), "the opener receives the call's exact address");
    }
    require(clipboard.writes.size() <= (is_write ? 1u : 0u), "only Clipboard.writeText writes, and once");
    for (auto const& text : clipboard.writes)
        require(text == string_argument(*builtin, "data"), "the clipboard receives the call's exact text");

    auto const* own = sent ? std::get_if<OwnCommandCall>(&*sent) : nullptr;
    // The slash at the end of the prefix leaves out the last page. The registry never fails here,
    // so from the private origin anything but the right reply is a broken invariant.
    if (own && own->name == "get_guid" && page.starts_with("vantaroks://app/")) {
        auto const* reply = outcome ? std::get_if<Reply>(&*outcome) : nullptr;
        require(reply && reply->value == guid_utf8, "get_guid from the private origin replies with the identifier");
    }
    return 0;
}
