#include "window/gtk_display.h"

#include <gtk/gtk.h>

namespace vantaroks::linux_shell {

bool open_display()
{
    // GTK gets no command line to read: the program takes no arguments.
    static bool const opened = gtk_init_check(nullptr, nullptr) != FALSE;
    return opened;
}

} // namespace vantaroks::linux_shell
