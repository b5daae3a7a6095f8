#include "window/window_shell.h"

#include "bridge/dispatch_assembly.h"
#include "bridge/message_handler.h"
#include "fonts/page_font_families.h"
#include "gobject_ptr.h"
#include "rendering/client_rendering_machine.h"
#include "rendering/rendering_path.h"
#include "web_view/automation.h"
#include "web_view/finalization_check.h"
#include "web_view/navigation_guard.h"
#include "web_view/private_origin.h"
#include "web_view/private_origin_files.h"
#include "web_view/process_watch.h"
#include "web_view/script_engine_options.h"
#include "web_view/web_context.h"
#include "window/gtk_display.h"
#include "window/main_window.h"
#include "window/window_background.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace vantaroks {
namespace {

// The last window gone ends the event loop, and with it the process.
void on_window_destroyed(GtkWidget*, gpointer)
{
    gtk_main_quit();
}

// Desktops find the installed desktop entry and icon by these names: the
// program name names the X window class (and the Wayland application id),
// and a window without an icon of its own takes the themed one.
void name_the_application(AppSettings const& settings)
{
    g_set_prgname(settings.identifier.c_str());
    g_set_application_name(settings.product_name.c_str());
}

void name_the_windows(AppSettings const& settings)
{
    // GTK capitalises the class it derives from the program name; the
    // desktop entry's StartupWMClass is the identifier as written.
    gdk_set_program_class(settings.identifier.c_str());
    gtk_window_set_default_icon_name(settings.identifier.c_str());
}

} // namespace

Result<Unit> run_window_shell(AppSettings const& settings, EmbeddedFiles const& files)
{
    using namespace linux_shell;

    // Before GTK, the dispatcher's workers or the web view start any thread: the
    // choices travel to the web view's processes in the environment.
    apply_rendering_path(client_rendering_machine());
    apply_script_engine_options();

    name_the_application(settings);
    if (!open_display())
        return SystemError { 0, "the display cannot be opened" };
    name_the_windows(settings);

    // The page's calls are served by this surface. It is declared before the
    // web view so that it outlives it, and it is destroyed here on the UI
    // thread after the event loop has ended.
    auto surface = assemble_dispatch(settings, linux_private_origin);
    if (!surface)
        return surface.error();

    auto context = create_web_context(settings.identifier, files);
    if (!context)
        return context.error();

    auto* web_view = create_page_web_view(context->get());
    if (!web_view)
        return SystemError { 0, "the web view cannot be created" };
    auto* widget = GTK_WIDGET(web_view);
    FinalizationCheck const web_view_finalized(G_OBJECT(web_view), "the web view");
    GObjectPtr<GtkWidget> const web_view_reference { GTK_WIDGET(g_object_ref_sink(widget)) };
    confine_to_private_origin(web_view);
    // Its thread reads the fonts while the web process starts; ended before
    // the view is let go, however the run ends.
    PageFontReading const font_reading(web_view);

    // Before the start page loads, so the bridge is in place before any page
    // script runs.
    auto bridged = install_bridge(
        webkit_web_view_get_user_content_manager(web_view), web_view, (*surface)->dispatcher());
    if (!bridged)
        return bridged.error();
    auto offered = offer_to_automation(settings, context->get(), web_view);
    if (!offered)
        return offered.error();

    auto window = create_main_window(settings, widget);
    if (!window)
        return window.error();

    paint_before_page(*window, web_view, page_background);

    WebProcessWatch const watch(web_view, GTK_WIDGET(*window), private_start_address());
    g_signal_connect(*window, "destroy", G_CALLBACK(on_window_destroyed), nullptr);

    gtk_widget_show_all(GTK_WIDGET(*window));
    if (settings.window.focus)
        gtk_window_present(*window);
    webkit_web_view_load_uri(web_view, private_start_address().c_str());

    gtk_main();

    if (watch.failure())
        return *watch.failure();
    return Unit {};
}

} // namespace vantaroks
