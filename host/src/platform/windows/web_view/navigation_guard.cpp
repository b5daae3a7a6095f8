/*
 * Registers three event handlers on a new web view and then turns off external drops on its
 * controller. The page and its frames share one filter builder, which is given a way to ask about
 * the hung-page exception for the page and none for frames. Each verdict is reached when the event
 * arrives, so the host's state must already be up to date when it calls Navigate. A failed
 * registration ends the setup with an error.
 */
#include "web_view/navigation_guard.h"

#include "com_handler.h"
#include "com_ptr.h"
#include "hresult_error.h"
#include "web_view/origin_scope.h"
#include "wide_text.h"

namespace vantaroks::windows_shell {

namespace {

ComPtr<ICoreWebView2NavigationStartingEventHandler> navigation_filter(
    std::string origin, IsCurrentView is_current, std::function<bool()> leaving_hung_page)
{
    ComPtr<ICoreWebView2NavigationStartingEventHandler> navigation;
    navigation.Attach(make_handler<ICoreWebView2NavigationStartingEventHandler,
        IID_ICoreWebView2NavigationStartingEventHandler>(
        [origin = std::move(origin), is_current = std::move(is_current), leaving = std::move(leaving_hung_page)](
            ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) {
            // Dropping a released view's navigation would let it through:
            // it is refused instead.
            if (!is_current(sender))
                return args->put_Cancel(TRUE);
            LPWSTR raw = nullptr;
            // A failed read leaves the address empty, which can never pass as the blank page and
            // so goes to the origin check.
            auto const address = SUCCEEDED(args->get_Uri(&raw)) ? to_utf8(take_co_string(raw)) : std::string();
            // The frames' filter holds an empty function, which must be tested before the call
            // because calling it would throw. The host is asked last, and only for exactly
            // about:blank.
            bool const hosts_own = leaving && address == "about:blank" && leaving();
            if (!hosts_own && !lies_within_origin(address, origin))
                args->put_Cancel(TRUE);
            return S_OK;
        }));
    return navigation;
}

} // namespace

Result<Unit> confine_to_private_origin(ICoreWebView2* web_view, ICoreWebView2Controller* controller, std::string origin,
    IsCurrentView is_current, std::function<bool()> leaving_hung_page)
{
    // Origin and view test are copied here because the frames' filter below still needs them.
    auto const navigation = navigation_filter(origin, is_current, std::move(leaving_hung_page));
    // Each registration overwrites the token, as no handler is removed singly here.
    EventRegistrationToken token {};
    HRESULT result = web_view->add_NavigationStarting(navigation.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "confining the view to the private origin");
    // Frames inside the page are held to the same origin as the page, with
    // no exception.
    auto const frame_navigation = navigation_filter(std::move(origin), std::move(is_current), nullptr);
    result = web_view->add_FrameNavigationStarting(frame_navigation.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "confining the page's frames to the private origin");

    // Handled without a window of our own: nothing opens.
    ComPtr<ICoreWebView2NewWindowRequestedEventHandler> new_window;
    new_window.Attach(make_handler<ICoreWebView2NewWindowRequestedEventHandler,
        IID_ICoreWebView2NewWindowRequestedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); }));
    result = web_view->add_NewWindowRequested(new_window.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "suppressing new windows");

    // Runtimes that predate the setting still cancel the drop's navigation
    // to the file above.
    ComPtr<ICoreWebView2Controller4> drop_control;
    if (SUCCEEDED(controller->QueryInterface(IID_ICoreWebView2Controller4,
            reinterpret_cast<void**>(drop_control.GetAddressOf()))))
        drop_control->put_AllowExternalDrop(FALSE);
    return Unit {};
}

} // namespace vantaroks::windows_shell
