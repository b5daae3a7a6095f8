/*
 * Makes a plain web view from the context, and answers the offer to automation with success, using
 * none of its arguments.
 */
#include "web_view/automation.h"

#include "web_view/construction.h"

namespace vantaroks::linux_shell {

WebKitWebView* create_page_web_view(WebKitWebContext* context)
{
    return construct_web_view([context] { return webkit_web_view_new_with_context(context); });
}

Result<Unit> offer_to_automation(AppSettings const&, WebKitWebContext*, WebKitWebView*)
{
    return Unit {};
}

} // namespace vantaroks::linux_shell
