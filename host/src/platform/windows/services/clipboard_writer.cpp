#include "services/clipboard_writer.h"

#include "wide_text.h"

#include <windows.h>

#include <cstring>

namespace vantaroks::windows_shell {
namespace {

// One movable block holding the text and its terminating NUL, as
// CF_UNICODETEXT requires; nothing when memory runs out.
HGLOBAL unicode_text_block(std::wstring const& text)
{
    auto const bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return nullptr;
    auto* target = static_cast<wchar_t*>(GlobalLock(block));
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

} // namespace

bool Win32ClipboardWriter::write_text(std::string_view text)
{
    auto const wide = to_wide(text);
    // No owner window: the clipboard is taken by this thread alone. If
    // another program holds it, nothing is written.
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    bool written = false;
    if (HGLOBAL block = unicode_text_block(wide)) {
        // Once set, the block belongs to the system; on failure it is ours.
        written = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        if (!written)
            GlobalFree(block);
    }
    CloseClipboard();
    return written;
}

} // namespace vantaroks::windows_shell
