#pragma once

// The page's font stacks against the machine's fonts. The stacks name
// families of every desktop system; the web process asks fontconfig about
// each family it does not find again for every text size and weight in use,
// at a cost of milliseconds each, all before the page is shown. The page's
// stylesheet writes each stack as a custom property with the stack as its
// fallback (font_stacks.h). The host finds out once, on a thread of its own
// while the web process starts, which families the web engine cannot find
// here, and defines the properties without them in a user stylesheet: the
// fonts chosen stay the same. Nothing waits for the reading; until it is
// there, and wherever it fails, the stacks apply as written.

#include "font_stacks.h"

#include <fontconfig/fontconfig.h>
#include <webkit2/webkit2.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

// The families of `names` for which the web engine finds no font under
// `config`: fontconfig's family substitution leaves no family bound strongly
// enough for the engine to accept (see the source file) that any installed
// font carries, and neither does the name the engine tries in its place
// (Arial for Helvetica and back, Times New Roman for Times and back...).
[[nodiscard]] std::set<std::string> absent_font_families(FcConfig* config, std::vector<std::string> const& names);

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

[[nodiscard]] PageFonts read_page_fonts(FcConfig* config, std::vector<FontStack> const& stacks, EngineVersion version);

// Starts reading the built stacks against the fonts fontconfig gives this
// process (and the web process, which inherits its environment). When the
// reading ends, on the UI thread, its sheet goes into `view`'s user content
// manager and its sans-serif family into `view`'s settings; the view is kept
// until then. Call after gtk_init, which may change the environment.
void read_page_fonts_for(WebKitWebView* view);

} // namespace vantaroks::linux_shell
