#pragma once

// Clipboard.writeText on GTK: the CLIPBOARD selection of the default
// display, handed to the clipboard manager where one runs so the text stays
// available after the program exits.

#include "services/platform_services.h"

namespace vantaroks::linux_shell {

class GtkClipboardWriter final : public ClipboardWriter {
public:
    // UI thread only. Without a display (GTK not initialised, or no display
    // could be opened) the clipboard cannot be taken: nothing is written.
    bool write_text(std::string_view text) override;
};

} // namespace vantaroks::linux_shell
