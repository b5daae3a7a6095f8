/*
 * Connects a handler to the web view's policy signal, passes each decision WebKit raises to
 * permits, and turns the verdict into use or ignore. No state is kept between decisions: the
 * decision object itself carries the address or the response to judge.
 */
#include "web_view/navigation_guard.h"

#include "web_view/origin_scope.h"
#include "web_view/private_origin.h"

namespace vantaroks::linux_shell {
namespace {

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer)
{
    if (permits(decision, type))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    // TRUE ends the signal's emission, so WebKit's default handler does not decide the same
    // question again.
    return TRUE;
}

} // namespace

bool permits(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type)
{
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        // WebKitGTK does not tell a subframe's navigation from the main
        // frame's; the page has no frames, so both keep to the origin.
        auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        auto const* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // A request without an address is refused here, before the origin test would read a null
        // pointer.
        return address && lies_within_origin(address, linux_private_origin);
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        return false;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
        return webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    }
    // Reached only by a decision type outside the three cases, which is refused.
    return false;
}

void confine_to_private_origin(WebKitWebView* web_view)
{
    g_signal_connect(web_view, "decide-policy", G_CALLBACK(decide_policy), nullptr);
}

} // namespace vantaroks::linux_shell
