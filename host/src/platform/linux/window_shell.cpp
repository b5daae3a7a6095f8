#include "window_shell.h"

#include "bridge.h"
#include "gobject_ptr.h"
#include "linux_command_surface.h"
#include "main_window.h"
#include "navigation_policy.h"
#include "private_origin.h"
#include "private_scheme.h"
#include "web_context.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

namespace vantaroks {
namespace {

// The web view runs the page in a process of its own. If that process ends
// before the page is first shown, the web view could not be set up: the
// window closes and the run fails rather than leaving an empty window.
struct StartWatch {
    GtkWidget* window = nullptr;
    bool page_shown = false;
    bool window_closed = false;
    std::optional<SystemError> failure;
};

// The last window gone ends the event loop, and with it the process.
void on_window_destroyed(GtkWidget*, gpointer watch)
{
    static_cast<StartWatch*>(watch)->window_closed = true;
    gtk_main_quit();
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer watch)
{
    if (event == WEBKIT_LOAD_COMMITTED)
        static_cast<StartWatch*>(watch)->page_shown = true;
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data)
{
    auto* watch = static_cast<StartWatch*>(data);
    // Closing the window ends the page's process too; that is no failure.
    if (watch->page_shown || watch->window_closed)
        return;
    watch->failure = SystemError { static_cast<std::uint32_t>(reason),
        "the web view's process ended before the page was shown" };
    gtk_widget_destroy(watch->window);
}

} // namespace

Result<Unit> run_window_shell(AppSettings const& settings, EmbeddedFiles const& files)
{
    using namespace linux_shell;

    // GTK gets no command line to read: the program takes no arguments.
    if (!gtk_init_check(nullptr, nullptr))
        return SystemError { 0, "the display cannot be opened" };

    // The page's calls are served by this surface. It is declared before the
    // web view so that it outlives it, and it is destroyed here on the UI
    // thread after the event loop has ended.
    auto surface = create_command_surface(settings, linux_private_origin);
    if (!surface)
        return surface.error();

    auto context = create_web_context(settings.identifier, files);
    if (!context)
        return context.error();

    auto* widget = webkit_web_view_new_with_context(context->get());
    if (!widget)
        return SystemError { 0, "the web view cannot be created" };
    GObjectPtr<GtkWidget> const web_view_reference { GTK_WIDGET(g_object_ref_sink(widget)) };
    auto* web_view = WEBKIT_WEB_VIEW(widget);
    confine_to_private_origin(web_view);

    // Before the start page loads, so the bridge is in place before any page
    // script runs.
    auto bridged = install_bridge(
        webkit_web_view_get_user_content_manager(web_view), web_view, (*surface)->dispatcher());
    if (!bridged)
        return bridged.error();

    auto window = create_main_window(settings, widget);
    if (!window)
        return window.error();

    StartWatch watch;
    watch.window = GTK_WIDGET(*window);
    g_signal_connect(web_view, "load-changed", G_CALLBACK(on_load_changed), &watch);
    g_signal_connect(web_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &watch);
    g_signal_connect(*window, "destroy", G_CALLBACK(on_window_destroyed), &watch);

    gtk_widget_show_all(GTK_WIDGET(*window));
    if (settings.window.focus)
        gtk_window_present(*window);
    webkit_web_view_load_uri(web_view, private_start_address().c_str());

    gtk_main();
    g_signal_handlers_disconnect_by_data(web_view, &watch);

    if (watch.failure)
        return *watch.failure;
    return Unit {};
}

} // namespace vantaroks
