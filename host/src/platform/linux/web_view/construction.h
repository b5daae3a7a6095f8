#pragma once

// Making a web view. WebKitGTK (2.50) leaves four small blocks behind for
// each web view it constructs (192 bytes, a cycle of its own: a bare GTK
// program that makes one web view with nothing of ours shows the same).
// The sanitizer build's leak checker (scripts/test-sanitizers) would report
// them at every exit; no frame of those blocks' stacks that is WebKit's has
// a name to suppress them by, and suppressing WebKit's library whole would
// also hide what our own handlers allocate when WebKit calls them (the
// bridge, the private scheme, the navigation policy). So the checker passes
// over what is allocated on this thread while the constructor runs, and
// nothing else. Other builds: the constructor, nothing more.

#include <webkit2/webkit2.h>

#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define VANTAROKS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTAROKS_LEAK_CHECKER 1
#endif
#endif

#ifdef VANTAROKS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace vantaroks::linux_shell {

// `construct` returns the new web view (as GtkWidget* or WebKitWebView*).
template<typename Construct>
WebKitWebView* construct_web_view(Construct&& construct)
{
#ifdef VANTAROKS_LEAK_CHECKER
    __lsan::ScopedDisabler const webkit_constructs;
#endif
    return WEBKIT_WEB_VIEW(std::forward<Construct>(construct)());
}

} // namespace vantaroks::linux_shell
