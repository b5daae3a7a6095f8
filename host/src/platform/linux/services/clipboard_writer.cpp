#include "services/clipboard_writer.h"

#include <gtk/gtk.h>

#include <climits>

namespace vantaroks::linux_shell {

bool GtkClipboardWriter::write_text(std::string_view text)
{
    GdkDisplay* const display = gdk_display_get_default();
    if (display == nullptr || text.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    GtkClipboard* const clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    if (clipboard == nullptr)
        return false;
    // Taking the selection drops every target the previous owner offered, so
    // the text is the clipboard's whole content.
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    gtk_clipboard_store(clipboard);
    return true;
}

} // namespace vantaroks::linux_shell
