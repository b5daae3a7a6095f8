#include "web_view/automation.h"

#include "bridge/message_handler.h"
#include "gobject_ptr.h"
#include "web_view/construction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace vantaroks::linux_shell {
namespace {

constexpr char const* page_script_variable = "VANTAROKS_AUTOMATION_PAGE_SCRIPT";

struct AutomationTarget {
    WebKitWebView* view = nullptr;
    SemanticVersion version;
    std::string name;
};

// The window has one web view and keeps it: every browsing context the
// session asks for is that view, so the client drives the page the user
// would see, not one in a window of WebKit's making.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer target)
{
    return static_cast<AutomationTarget*>(target)->view;
}

// The session closes its browsing contexts when the client ends it; the
// window has only the one, so it goes, and with it the program, as when the
// user closes it.
void on_close(WebKitWebView* view, gpointer)
{
    gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data)
{
    auto const* target = static_cast<AutomationTarget*>(data);
    // The driver matches a client's browserName and browserVersion against
    // these.
    auto* info = webkit_application_info_new();
    webkit_application_info_set_name(info, target->name.c_str());
    webkit_application_info_set_version(info, static_cast<guint64>(target->version.major),
        static_cast<guint64>(target->version.minor), static_cast<guint64>(target->version.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

Result<Unit> add_page_script(WebKitWebView* view)
{
    gchar const* const path = g_getenv(page_script_variable);
    if (!path || !*path)
        return Unit {};
    gchar* raw_source = nullptr;
    GError* raw_error = nullptr;
    if (!g_file_get_contents(path, &raw_source, nullptr, &raw_error)) {
        GErrorPtr const error(raw_error);
        return SystemError { static_cast<std::uint32_t>(error->code),
            std::string(page_script_variable) + ": " + error->message };
    }
    GCharPtr const source(raw_source);
    auto* script = webkit_user_script_new(source.get(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
    return Unit {};
}

// The bridge's reply tally (bridge/message_handler.h), for the tests' scripts:
// window.webkit.messageHandlers.vantaroksReplyTally.postMessage(null)
// answers {calls, answered, answeredAgain}. Only in this build.
constexpr char const* reply_tally_channel = "vantaroksReplyTally";

gboolean on_reply_tally_asked(
    WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer view)
{
    auto const tally = bridge_reply_tally(WEBKIT_WEB_VIEW(view));
    auto const json = nlohmann::json {
        { "calls", tally.calls },
        { "answered", tally.answered },
        { "answeredAgain", tally.answered_again },
    }
                          .dump();
    GObjectPtr<JSCValue> const value { jsc_value_new_from_json(jsc_value_get_context(message), json.c_str()) };
    webkit_script_message_reply_return_value(reply, value.get());
    return TRUE;
}

void offer_reply_tally(WebKitWebView* view)
{
    auto* manager = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, reply_tally_channel, nullptr);
    std::string const signal = std::string("script-message-with-reply-received::") + reply_tally_channel;
    g_signal_connect_object(manager, signal.c_str(), G_CALLBACK(on_reply_tally_asked), view, G_CONNECT_DEFAULT);
}

} // namespace

// A view controlled by automation keeps the page focused (WebKit treats it
// as always active), so Tab past the last control wraps inside the page
// instead of leaving it as the user's does. WebKitWebDriver starts the
// program with WEBKIT_INSPECTOR_SERVER naming where it listens; started any
// other way (the window tests, by hand) the build's view is the user's.
WebKitWebView* create_page_web_view(WebKitWebContext* context)
{
    gboolean const driven = g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
    return construct_web_view([context, driven] {
        return g_object_new(
            WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation", driven, nullptr);
    });
}

Result<Unit> offer_to_automation(AppSettings const& settings, WebKitWebContext* context, WebKitWebView* view)
{
    auto added = add_page_script(view);
    if (!added)
        return added.error();
    offer_reply_tally(view);
    // The context and the view go together, so the target lives as long as
    // the context that can call with it.
    auto* target = new AutomationTarget { view, settings.version, settings.product_name };
    g_object_set_data_full(G_OBJECT(context), "vantaroks-automation-target", target,
        [](gpointer data) { delete static_cast<AutomationTarget*>(data); });
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), target);
    g_signal_connect(view, "close", G_CALLBACK(on_close), nullptr);
    return Unit {};
}

} // namespace vantaroks::linux_shell
