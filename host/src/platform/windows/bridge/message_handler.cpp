#include "bridge/message_handler.h"

#include "bridge/call_ids.h"
#include "bridge/page_script.h"
#include "bridge/transport_script.h"
#include "com_handler.h"
#include "com_ptr.h"
#include "hresult_error.h"
#include "web_view/origin_scope.h"
#include "wide_text.h"

#include <string>
#include <utility>

namespace vantaroks::windows_shell {
namespace {

// The host's answer with the call's id beside it, to the page the view
// shows now. WebView2 advises checking the view's Source before posting, as
// the page may have changed since the call; the navigation guard and the
// per-document nonce already cover that, this does so once more.
void answer(ComPtr<ICoreWebView2> const& web_view, std::string const& origin, std::string const& id,
    std::string const& answer_json)
{
    LPWSTR raw_source = nullptr;
    // Fails when the web view is gone, and then no page waits.
    if (FAILED(web_view->get_Source(&raw_source)))
        return;
    if (!lies_within_origin(to_utf8(take_co_string(raw_source)), origin))
        return;
    auto const envelope = identified_envelope(id, answer_json);
    if (!envelope)
        return;
    web_view->PostWebMessageAsJson(to_wide(*envelope).c_str());
}

HRESULT on_message(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args,
    Dispatcher const& dispatcher, std::string const& origin)
{
    LPWSTR raw = nullptr;
    // A message that is not a string is none of the bridge's.
    if (FAILED(args->TryGetWebMessageAsString(&raw)))
        return S_OK;
    auto const identified = read_identified_call(to_utf8(take_co_string(raw)));
    if (!identified)
        return S_OK;

    // The address of the document that sent the message, not of whatever the
    // view shows now: the dispatcher refuses every page off the private origin.
    LPWSTR raw_source = nullptr;
    if (FAILED(args->get_Source(&raw_source)))
        return S_OK;
    auto const source = to_utf8(take_co_string(raw_source));

    ComPtr<ICoreWebView2> const web_view(sender);
    auto call = decode_call(identified->call_text);
    if (!call) {
        answer(web_view, origin, identified->id, encode_malformed(call.error().context));
        return S_OK;
    }
    dispatcher.dispatch(std::move(*call), source, [web_view, origin, id = identified->id](Outcome const& outcome) {
        answer(web_view, origin, id, encode_outcome(outcome));
    });
    return S_OK;
}

} // namespace

Result<Unit> install_bridge(ICoreWebView2* web_view, Dispatcher const& dispatcher, std::string origin,
    IsCurrentView is_current, std::function<void(HRESULT)> script_added)
{
    ComPtr<ICoreWebView2WebMessageReceivedEventHandler> handler;
    handler.Attach(make_handler<ICoreWebView2WebMessageReceivedEventHandler,
        IID_ICoreWebView2WebMessageReceivedEventHandler>(
        [&dispatcher, origin = std::move(origin), is_current = std::move(is_current)](
            ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) {
            if (!is_current(sender))
                return S_OK;
            return on_message(sender, args, dispatcher, origin);
        }));
    EventRegistrationToken token {};
    HRESULT result = web_view->add_WebMessageReceived(handler.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "receiving the page's calls");

    ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> added;
    added.Attach(make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
        IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
        [script_added = std::move(script_added)](HRESULT outcome, LPCWSTR) {
            script_added(outcome);
            return S_OK;
        }));
    auto const script = to_wide(bridge_page_script(bridge_transport_script));
    result = web_view->AddScriptToExecuteOnDocumentCreated(script.c_str(), added.Get());
    if (FAILED(result))
        return hresult_error(result, "adding the bridge to the page");
    return Unit {};
}

} // namespace vantaroks::windows_shell
