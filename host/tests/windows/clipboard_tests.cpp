// The clipboard write on the UI thread, through the real dispatcher:
// read back as CF_UNICODETEXT, and left alone while someone else holds it.

#include "suites.h"

#include "command_calls.h"
#include "wide_text.h"

#include <windows.h>

#include <optional>
#include <string>
#include <thread>

namespace vantaroks::windows_tests {
namespace {

using windows_shell::to_utf8;
using windows_shell::to_wide;

// Nothing means that the clipboard could not be opened or holds no Unicode text; an empty string
// means that it holds an empty text. The cases below depend on telling the two apart.
std::optional<std::wstring> clipboard_text()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto const* chars = static_cast<wchar_t const*>(GlobalLock(data))) {
            // Copies up to the first NUL while the block is locked. The pointer must not be used
            // after the unlock, and the handle stays the clipboard's, so it is not freed here.
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void put_other_formats()
{
    UINT const private_format = RegisterClipboardFormatW(L"vantaroks-tests-private");
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    SetClipboardData(private_format, block);
    CloseClipboard();
}

bool has_private_format()
{
    // Registering a name again gives the same format number, so this is the format that
    // put_other_formats used. The query itself does not need the clipboard to be open.
    UINT const private_format = RegisterClipboardFormatW(L"vantaroks-tests-private");
    return IsClipboardFormatAvailable(private_format) != FALSE;
}

// writeText from a page of the private origin, answered through the task
// runtime's hop to the UI thread and back.
std::optional<Outcome> write_text_call(Dispatcher const& dispatcher, std::string const& text)
{
    return call_and_wait(dispatcher, BuiltInCall { "Clipboard", "writeText", nlohmann::json { { "data", text } } });
}

// False as well for no outcome and for an outcome of another kind, so a timeout cannot pass as a
// null reply.
bool is_null_reply(std::optional<Outcome> const& outcome)
{
    auto const* reply = outcome ? std::get_if<Reply>(&*outcome) : nullptr;
    return reply && reply->value.is_null();
}

void run_round_trips(Checks& checks, Dispatcher const& dispatcher)
{
    struct Case {
        char const* name;
        std::string text;
    };
    // The second literal is split before its "e" because a hexadecimal escape takes every
    // hexadecimal digit after it and would read \x9Fe. Its last character lies beyond the BMP and
    // needs two UTF-16 units, which tests the conversion both ways.
    Case const cases[] = {
        { "plain text", "A1B2C3D4-E5F6-4789-ABCD-EF0123456789" },
        { "text beyond Latin-1 and the BMP", "Gr\xC3\xBC\xC3\x9F"
                                             "e \xF0\x9F\x8C\x8D" },
        { "the empty text", "" },
    };
    for (auto const& test : cases) {
        put_other_formats();
        auto const outcome = write_text_call(dispatcher, test.text);
        checks.expect(is_null_reply(outcome), std::string(test.name) + ": the reply is null");
        auto const read_back = clipboard_text();
        // The placeholder differs from each case's text, so a missing text fails even in the case
        // that expects an empty one.
        checks.expect_equal(read_back ? to_utf8(*read_back) : std::string("(no Unicode text)"), test.text,
            std::string(test.name) + ": read back as CF_UNICODETEXT");
        checks.expect(!has_private_format(), std::string(test.name) + ": the formats held before are gone");
    }
}

void run_busy_clipboard(Checks& checks, Dispatcher const& dispatcher)
{
    std::string const before = "held before";
    (void)write_text_call(dispatcher, before);

    // Both events are manual-reset and start unset. `opened` tells this thread that the attempt
    // has been made, and `release` keeps the holder waiting until the write has been tried.
    HANDLE const opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE const release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool holder_opened = false;
    // The holder opens it for a window of its own, as another program does.
    std::thread holder([&] {
        HWND const owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // Stored before the event is set and read only after the wait on it, so the plain bool
        // needs no lock.
        holder_opened = OpenClipboard(owner) != FALSE;
        SetEvent(opened);
        WaitForSingleObject(release, INFINITE);
        // The thread that opened the clipboard closes it, and the window is likewise destroyed on
        // the thread that created it.
        if (holder_opened)
            CloseClipboard();
        DestroyWindow(owner);
    });
    WaitForSingleObject(opened, INFINITE);
    checks.expect(holder_opened, "busy: another thread holds the clipboard open");

    auto const outcome = write_text_call(dispatcher, "never written");
    // A null reply does not show whether the text was written; only the comparison with the
    // earlier text below does.
    checks.expect(is_null_reply(outcome), "busy: the reply is still null");
    // This must come before the join, or the holder would wait for ever. The clipboard is read
    // after the join, when the holder no longer has it open.
    SetEvent(release);
    holder.join();
    auto const after = clipboard_text();
    checks.expect_equal(after ? to_utf8(*after) : std::string("(no Unicode text)"), before,
        "busy: the clipboard is unchanged");
    CloseHandle(opened);
    CloseHandle(release);
}

} // namespace

int run_clipboard_tests()
{
    Checks checks("clipboard");
    auto const surface = start_dispatch(checks);
    if (!surface)
        return checks.finish();
    run_round_trips(checks, surface->dispatcher());
    run_busy_clipboard(checks, surface->dispatcher());
    return checks.finish();
}

} // namespace vantaroks::windows_tests
