#include "window/start_failure_notice.h"

#include "app_settings.h"
#include "window/gtk_display.h"
#include "window/journal_stream.h"

#include <gtk/gtk.h>

#include <string>

namespace vantaroks {

void show_start_failure_notice(SystemError const&, std::string_view message)
{
    using namespace linux_shell;

    // In a terminal, or wherever standard error was sent on purpose, the
    // line is already where its reader looks; and without a display there
    // is nowhere to show it.
    if (!standard_error_is_journal() || !open_display())
        return;

    std::string const text(message);
    std::string const title(app_product_name());
    GtkWidget* const dialog = gtk_message_dialog_new(
        nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // Runs a loop of its own: the window shell's has ended, or never began.
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

} // namespace vantaroks
