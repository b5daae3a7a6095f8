#include "web_view/process_watch.h"

#include <chrono>
#include <cstdio>

namespace vantaroks::linux_shell {

namespace {

using namespace std::chrono_literals;

// A page that takes its process down within seconds of every start would
// otherwise be reloaded for ever.
constexpr std::size_t deaths_that_end_the_run = 3;
constexpr auto death_period = 1min;

char const* describe(WebKitWebProcessTerminationReason reason)
{
    switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
        return "it crashed or was killed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
        return "it exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
        return "it was ended by the program";
    }
    return "for an unknown reason";
}

} // namespace

WebProcessWatch::WebProcessWatch(WebKitWebView* web_view, GtkWidget* window, std::string start_address)
    : m_web_view(web_view), m_window(window), m_start_address(std::move(start_address)), m_restarts(deaths_that_end_the_run, death_period)
{
    g_signal_connect(m_web_view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(m_web_view, "web-process-terminated", G_CALLBACK(on_terminated), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(on_window_destroyed), this);
}

WebProcessWatch::~WebProcessWatch()
{
    g_signal_handlers_disconnect_by_data(m_web_view, this);
    if (!m_window_closed)
        g_signal_handlers_disconnect_by_data(m_window, this);
}

void WebProcessWatch::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self)
{
    if (event == WEBKIT_LOAD_COMMITTED)
        static_cast<WebProcessWatch*>(self)->m_page_shown = true;
}

void WebProcessWatch::on_window_destroyed(GtkWidget*, gpointer self)
{
    static_cast<WebProcessWatch*>(self)->m_window_closed = true;
}

void WebProcessWatch::on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self)
{
    auto* watch = static_cast<WebProcessWatch*>(self);
    // Closing the window ends the page's process too; that is no failure.
    if (watch->m_window_closed || watch->m_failure)
        return;
    if (!watch->m_page_shown) {
        watch->give_up(reason, "the web view's process ended before the page was shown");
        return;
    }
    if (watch->m_restarts.record_failure(CrashLoopGuard::Clock::now()) == CrashLoopGuard::Verdict::give_up) {
        watch->give_up(reason, "the web view's process ended three times within a minute");
        return;
    }
    // The one line a user or a log sees of it; the page itself comes back
    // as it was at start, code and all.
    std::fprintf(stderr, "the web view's process ended (%s); reloading the start page\n", describe(reason));
    webkit_web_view_load_uri(watch->m_web_view, watch->m_start_address.c_str());
}

void WebProcessWatch::give_up(WebKitWebProcessTerminationReason reason, char const* why)
{
    m_failure = SystemError { static_cast<std::uint32_t>(reason), std::string(why) + ": " + describe(reason) };
    gtk_widget_destroy(m_window);
}

} // namespace vantaroks::linux_shell
