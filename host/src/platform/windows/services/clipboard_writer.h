#pragma once

// Clipboard.writeText on Windows: the whole clipboard replaced by one
// Unicode text.

#include "services/platform_services.h"

namespace vantaroks::windows_shell {

class Win32ClipboardWriter final : public ClipboardWriter {
public:
    // UI thread only (the task runtime hands the write there).
    bool write_text(std::string_view text) override;
};

} // namespace vantaroks::windows_shell
