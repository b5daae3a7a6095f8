#include "bridge/message_handler.h"

#include "bridge/page_script.h"
#include "bridge/transport_script.h"
#include "gobject_ptr.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vantaroks::linux_shell {

namespace {

constexpr char const* bridge_state_key = "vantaroks-bridge";

// The calls answered again that a tally keeps by number.
constexpr std::size_t answered_again_kept = 16;

// What the bridge keeps per web view; owned by the view.
struct BridgeState {
    Dispatcher const& dispatcher;
    // Shared with the calls still waiting, which may outlive the view.
    std::shared_ptr<ReplyTally> tally;
    // The address of the document that is committed in the view. The view's
    // own URI moves to a new address as soon as a navigation starts, while
    // the old document can still post calls; this one moves only when the
    // new document takes its place.
    std::string committed_address;
};

// One waiting call. Whoever holds the last reference to it is on the UI
// thread: the task runtime hands every outcome back there.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context, std::shared_ptr<ReplyTally> tally)
        : m_reply(webkit_script_message_reply_ref(reply)), m_context(JSC_CONTEXT(g_object_ref(context))), m_tally(std::move(tally)), m_number(++m_tally->calls)
    {
    }

    ~PendingReply()
    {
        // Never settled (the window is closing): WebKit answers the page
        // with undefined, which the page script turns into a rejection.
        webkit_script_message_reply_unref(m_reply);
    }

    PendingReply(PendingReply const&) = delete;
    PendingReply& operator=(PendingReply const&) = delete;

    void settle(std::string const& envelope)
    {
        if (m_settled) {
            answered_again();
            return;
        }
        m_settled = true;
        ++m_tally->answered;
        GObjectPtr<JSCValue> const value(jsc_value_new_from_json(m_context.get(), envelope.c_str()));
        if (value)
            webkit_script_message_reply_return_value(m_reply, value.get());
        else
            webkit_script_message_reply_return_error_message(m_reply, "the host's answer could not be read");
    }

private:
    void answered_again()
    {
        if (m_answered_again)
            return;
        m_answered_again = true;
        if (m_tally->answered_again.size() < answered_again_kept)
            m_tally->answered_again.push_back(m_number);
        std::fprintf(stderr, "the host answered the page's call %llu more than once; only the first answer is given\n",
            static_cast<unsigned long long>(m_number));
    }

    WebKitScriptMessageReply* m_reply;
    GObjectPtr<JSCContext> m_context;
    std::shared_ptr<ReplyTally> m_tally;
    std::uint64_t m_number;
    bool m_settled = false;
    bool m_answered_again = false;
};

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    if (event != WEBKIT_LOAD_COMMITTED)
        return;
    char const* address = webkit_web_view_get_uri(view);
    static_cast<BridgeState*>(data)->committed_address = address ? address : "";
}

// The page script posts JSON text; a value posted by other page code
// directly is written as JSON here. A string is taken whole: as a C string
// it would end at the first NUL the page put into it, and the call decoder
// must see what follows.
std::optional<std::string> message_text(JSCValue* message)
{
    if (jsc_value_is_string(message)) {
        GBytesPtr const bytes { jsc_value_to_string_as_bytes(message) };
        if (!bytes)
            return std::nullopt;
        gsize size = 0;
        auto const* data = static_cast<char const*>(g_bytes_get_data(bytes.get(), &size));
        return data ? std::string(data, size) : std::string();
    }
    GCharPtr const json { jsc_value_to_json(message, 0) };
    if (!json)
        return std::nullopt;
    return std::string(json.get());
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
    gpointer view)
{
    auto* state = static_cast<BridgeState*>(g_object_get_data(G_OBJECT(view), bridge_state_key));
    if (state == nullptr)
        return FALSE;
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message), state->tally);

    std::optional<std::string> const json = message_text(message);
    if (!json) {
        // A value JSON cannot write (a cycle, say) leaves an exception behind.
        jsc_context_clear_exception(jsc_value_get_context(message));
        pending->settle(encode_malformed("the message cannot be written as JSON"));
        return TRUE;
    }
    Result<CommandCall> call = decode_call(*json);
    if (!call) {
        pending->settle(encode_malformed(call.error().context));
        return TRUE;
    }
    state->dispatcher.dispatch(std::move(*call), state->committed_address,
        [pending](Outcome const& outcome) { pending->settle(encode_outcome(outcome)); });
    return TRUE;
}

} // namespace

Result<Unit> install_bridge(WebKitUserContentManager* manager, WebKitWebView* view, Dispatcher const& dispatcher)
{
    std::string const channel(bridge_channel_name);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(manager, channel.c_str(), nullptr))
        return SystemError { 0, "the web view already has a script message handler named " + channel };

    auto* state = new BridgeState { dispatcher, std::make_shared<ReplyTally>(), {} };
    g_object_set_data_full(G_OBJECT(view), bridge_state_key, state,
        [](gpointer data) { delete static_cast<BridgeState*>(data); });
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), state);
    // Tied to the view: once the view is gone, its manager answers no more.
    std::string const signal = "script-message-with-reply-received::" + channel;
    g_signal_connect_object(manager, signal.c_str(), G_CALLBACK(on_script_message), view, G_CONNECT_DEFAULT);

    std::string const source = bridge_page_script(bridge_transport_script);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    return Unit {};
}

ReplyTally bridge_reply_tally(WebKitWebView* view)
{
    auto const* state = static_cast<BridgeState const*>(g_object_get_data(G_OBJECT(view), bridge_state_key));
    return state ? *state->tally : ReplyTally {};
}

} // namespace vantaroks::linux_shell
