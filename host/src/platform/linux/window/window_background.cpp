#include "window/window_background.h"

#include "gobject_ptr.h"

#include <cstdio>

namespace vantaroks::linux_shell {
namespace {

GdkRGBA as_gdk(RgbColour colour) { return { colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0 }; }

guint packed(RgbColour colour) { return guint { colour.red } << 16 | guint { colour.green } << 8 | colour.blue; }

RgbColour unpacked(guint value)
{
    return { static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value) };
}

// The display server itself fills a window with its background when it maps,
// before the toolkit has drawn anything; left unset, that first frame shows
// whatever was behind the window.
void on_realize(GtkWidget* window, gpointer colour)
{
    GdkRGBA const rgba = as_gdk(unpacked(GPOINTER_TO_UINT(colour)));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(gtk_widget_get_window(window), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

} // namespace

void paint_before_page(GtkWindow* window, WebKitWebView* web_view, RgbColour colour)
{
    GdkRGBA const rgba = as_gdk(colour);
    webkit_web_view_set_background_color(web_view, &rgba);

    char css[64];
    std::snprintf(css, sizeof css, "window { background-color: #%02x%02x%02x; }", colour.red, colour.green,
        colour.blue);
    GObjectPtr<GtkCssProvider> const provider { gtk_css_provider_new() };
    gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
        GTK_STYLE_PROVIDER(provider.get()), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    g_signal_connect_after(window, "realize", G_CALLBACK(on_realize), GUINT_TO_POINTER(packed(colour)));
}

} // namespace vantaroks::linux_shell
