// The floor of the start-up benchmark: a bare GTK window of the client's size
// with a WebKitGTK web view that loads one folder's files from a scheme of its
// own. No command surface, no bridge, no settings; only the rendering path is
// chosen as the client chooses it, so both are drawn the same way.
//
//   bare_window <folder>     (the folder holds index.html)

#include "rendering/rendering_path.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

std::string folder;

char const* content_type(std::string const& path)
{
    if (path.ends_with(".html"))
        return "text/html";
    if (path.ends_with(".css"))
        return "text/css";
    if (path.ends_with(".js"))
        return "text/javascript";
    if (path.ends_with(".svg"))
        return "image/svg+xml";
    return "application/octet-stream";
}

void answer(WebKitURISchemeRequest* request, gpointer)
{
    std::string const path = webkit_uri_scheme_request_get_path(request);
    std::string const file = folder + (path == "/" ? "/index.html" : path);
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(file.c_str(), &contents, &length, &error)) {
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    GInputStream* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(length), g_free);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(length), content_type(file));
    g_object_unref(stream);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        g_printerr("usage: bare_window <folder>\n");
        return 2;
    }
    folder = argv[1];
    vantaroks::linux_shell::apply_rendering_path();
    gtk_init(nullptr, nullptr);

    auto* context = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context, "bare", answer, nullptr, nullptr);
    auto* web_view = webkit_web_view_new_with_context(context);

    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "vantaroks");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_widget_set_size_request(web_view, 470, 730);
    gtk_container_add(GTK_CONTAINER(window), web_view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(web_view), "bare://page/");
    gtk_main();
    g_object_unref(context);
    return 0;
}
