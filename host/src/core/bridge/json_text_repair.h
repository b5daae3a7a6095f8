#pragma once

// The page's texts reach the host as JSON, and a page can send text that is
// not well-formed Unicode: a lone surrogate survives JSON.stringify as an
// escape such as "\ud800", and the probe's command line can carry bytes that
// are not UTF-8. The JSON reader refuses both, which would turn a text the
// page may legitimately send into a call that is never answered.

#include <string>
#include <string_view>

namespace vantaroks {

// The same JSON text with ill-formed UTF-8 and every escape of an unpaired
// surrogate replaced by U+FFFD; everything else is left as it stands.
[[nodiscard]] std::string repair_json_text(std::string_view json_text);

} // namespace vantaroks
