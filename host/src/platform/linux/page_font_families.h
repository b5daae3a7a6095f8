#pragma once

// The page's font stacks against the machine's fonts. The stack names
// families of every desktop system; the web process asks fontconfig about
// each family it does not find again for every text size and weight in use,
// at a cost of milliseconds each, all before the page is shown. The host
// finds out once, on a thread of its own while the web process starts, which
// of the stacks' families the web engine cannot find here, and serves the
// stylesheets without them: the fonts chosen stay the same.

#include "embedded_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <future>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

// The families of `names` for which the web engine finds no font under
// `config`: fontconfig's family substitution leaves no family bound strongly
// enough for the engine to accept (see the source file) that any installed
// font carries, and neither does the name the engine tries in its place
// (Arial for Helvetica and back, Courier New for Courier...).
[[nodiscard]] std::set<std::string> absent_font_families(FcConfig* config, std::vector<std::string> const& names);

class PageFontFamilies {
public:
    // Starts reading the font families of the stylesheets among `files`,
    // which must outlive this object, against the fonts fontconfig gives this
    // process (and the web process, which inherits its environment).
    explicit PageFontFamilies(EmbeddedFiles const& files);
    ~PageFontFamilies();
    PageFontFamilies(PageFontFamilies const&) = delete;
    PageFontFamilies& operator=(PageFontFamilies const&) = delete;

    // The stylesheet without the families found absent; waits for the
    // reading when it has not finished yet.
    [[nodiscard]] std::vector<std::uint8_t> narrowed(std::vector<std::uint8_t> const& stylesheet) const;

private:
    std::shared_future<std::set<std::string>> m_absent;
};

} // namespace vantaroks::linux_shell
