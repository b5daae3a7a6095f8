#pragma once

// The web view runs the page in a process of its own, which can die under
// the window (a crash, the system's memory limit, a kill). The window would
// then keep its last picture, dead to every click, for good. The watch
// brings the page back instead, and ends the run when that cannot help.

#include "result.h"
#include "web_view/crash_loop_guard.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace vantaroks::linux_shell {

class WebProcessWatch {
public:
    // Watches `web_view`, which shows `start_address` inside `window`; both
    // must outlive the watch, and the watch must outlive the event loop.
    WebProcessWatch(WebKitWebView* web_view, GtkWidget* window, std::string start_address);
    ~WebProcessWatch();

    WebProcessWatch(WebProcessWatch const&) = delete;
    WebProcessWatch& operator=(WebProcessWatch const&) = delete;

    // Why the run has to end, once the window has been closed for it: the
    // process died before the first page was shown (the web view could not
    // be set up), or died again and again.
    [[nodiscard]] std::optional<SystemError> const& failure() const { return m_failure; }

private:
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
    static void on_window_destroyed(GtkWidget*, gpointer self);

    void give_up(WebKitWebProcessTerminationReason reason, char const* why);

    WebKitWebView* m_web_view;
    GtkWidget* m_window;
    std::string m_start_address;
    bool m_page_shown = false;
    bool m_window_closed = false;
    CrashLoopGuard m_restarts;
    std::optional<SystemError> m_failure;
};

} // namespace vantaroks::linux_shell
