/*
 * Builds a plain web view from the context; the offer to automation ignores its arguments and
 * succeeds.
 */
#include "web_view_automation.h"

namespace vantaroks::linux_shell {

WebKitWebView* create_page_web_view(WebKitWebContext* context)
{
    return WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
}

Result<Unit> offer_to_automation(AppSettings const&, WebKitWebContext*, WebKitWebView*)
{
    return Unit {};
}

} // namespace vantaroks::linux_shell
