#pragma once

// The page's font stacks against the machine's fonts. The stacks name
// families of every desktop system; the web process asks fontconfig about
// each family it does not find again for every text size and weight in use,
// at a cost of milliseconds each, all before the page is shown. The page's
// stylesheet writes each stack as a custom property with the stack as its
// fallback (web_view/font_stacks.h). The host finds out once, on a thread of its own
// while the web process starts, which families the web engine cannot find
// here, and defines the properties without them in a user stylesheet: the
// fonts chosen stay the same. Nothing waits for the reading; until it is
// there, and wherever it fails, the stacks apply as written. Only the end of
// the program waits for it, briefly: its thread must be done with
// fontconfig before the process ends (PageFontReading).

#include "web_view/font_stacks.h"

#include <fontconfig/fontconfig.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

// The families of `names` for which the web engine finds no font under
// `config`: fontconfig's family substitution leaves no family bound strongly
// enough for the engine to accept (see the source file) that any installed
// font carries, and neither does the name the engine tries in its place
// (Arial for Helvetica and back, Times New Roman for Times and back...).
// Once `stop` is requested it returns at the next name, with what it has.
[[nodiscard]] std::set<std::string> absent_font_families(
    FcConfig* config, std::vector<std::string> const& names, std::stop_token const& stop = {});

struct EngineVersion {
    unsigned major = 0;
    unsigned minor = 0;
};

// Whether the web engine of `version` maps the system family `family`
// (system-ui, ui-sans-serif...) to a font of its own, rather than looking it
// up as a family name.
[[nodiscard]] bool engine_resolves_system_family(std::string_view family, EngineVersion version);

struct PageFonts {
    // The user stylesheet defining the stacks (empty: none needs defining).
    std::string sheet;
    // The family fontconfig gives for sans-serif, for the engine's own
    // setting: the engine then asks for that family instead of the generic
    // name, whose substitution lists some ninety families, each one tried on
    // every lookup (empty: the setting is left as it is).
    std::string sans_serif_family;
};

// Once `stop` is requested the answer is incomplete, and only fit to be
// thrown away.
[[nodiscard]] PageFonts read_page_fonts(
    FcConfig* config, std::vector<FontStack> const& stacks, EngineVersion version, std::stop_token const& stop = {});

// The reading of the built stacks against the fonts fontconfig gives this
// process (and the web process, which inherits its environment), on a thread
// of GLib's pool. When it ends, on the UI thread, its sheet goes into the
// view's user content manager and its sans-serif family into the view's
// settings. Make it after gtk_init, which may change the environment, and
// end it before the view goes: the view is not kept for it.
//
// Ending it cancels a reading still in flight and waits, at most `bound`,
// for its thread to leave fontconfig: a process that ended while that thread
// still held a pattern would leave fontconfig's memory in use at exit (and
// the leak checker of a sanitized build reports it). A reading cancelled
// this way is never applied.
class PageFontReading {
public:
    static constexpr std::chrono::milliseconds default_bound { 2000 };

    explicit PageFontReading(WebKitWebView* view, std::chrono::milliseconds bound = default_bound);
    ~PageFontReading();
    PageFontReading(PageFontReading const&) = delete;
    PageFontReading& operator=(PageFontReading const&) = delete;

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::chrono::milliseconds m_bound;
};

} // namespace vantaroks::linux_shell
