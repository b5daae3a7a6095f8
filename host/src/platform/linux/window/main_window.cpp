#include "window/main_window.h"

#include "gobject_ptr.h"

#include <cstddef>

namespace vantaroks::linux_shell {
namespace {

constexpr std::size_t rgba_bytes_per_pixel = 4;

Result<GObjectPtr<GdkPixbuf>> icon_image(WindowIcon const& icon)
{
    constexpr auto expected = std::size_t { WindowIcon::width } * WindowIcon::height * rgba_bytes_per_pixel;
    if (icon.rgba.size() != expected)
        return SystemError { 0, "the window icon does not hold 32 x 32 RGBA pixels" };
    // The image keeps its own copy of the pixels.
    GBytesPtr const pixels { g_bytes_new(icon.rgba.data(), icon.rgba.size()) };
    return GObjectPtr<GdkPixbuf> { gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8,
        WindowIcon::width, WindowIcon::height, WindowIcon::width * static_cast<int>(rgba_bytes_per_pixel)) };
}

void apply_flags(GtkWindow* window, WindowSettings const& settings)
{
    gtk_window_set_title(window, settings.title.c_str());
    // Not resizable also takes the maximize action away, whatever
    // `maximizable` says: a window of fixed size has nothing to grow into.
    gtk_window_set_resizable(window, settings.resizable);
    gtk_window_set_deletable(window, settings.closable);
    gtk_window_set_decorated(window, settings.decorations);
    gtk_window_set_keep_above(window, settings.always_on_top);
    gtk_window_set_skip_taskbar_hint(window, settings.skip_taskbar);
    gtk_window_set_position(window, settings.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
    if (settings.maximized)
        gtk_window_maximize(window);
    if (settings.fullscreen)
        gtk_window_fullscreen(window);
}

void apply_client_size(GtkWindow* window, GtkWidget* content, WindowSettings const& settings)
{
    gtk_window_set_default_size(window, settings.inner_width, settings.inner_height);
    // A window that cannot be resized takes the size its content asks for,
    // and gives it to the window manager as both its least and its most.
    if (!settings.resizable)
        gtk_widget_set_size_request(content, settings.inner_width, settings.inner_height);
}

} // namespace

Result<GtkWindow*> create_main_window(AppSettings const& settings, GtkWidget* content)
{
    auto icon = icon_image(settings.window_icon);
    if (!icon)
        return icon.error();

    auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    apply_flags(window, settings.window);
    gtk_window_set_icon(window, icon->get());
    apply_client_size(window, content, settings.window);
    gtk_container_add(GTK_CONTAINER(window), content);
    return window;
}

} // namespace vantaroks::linux_shell
