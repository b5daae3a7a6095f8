#pragma once

// Semantic versions (semver.org, 2.0.0): MAJOR.MINOR.PATCH, optionally
// followed by "-" and a dot-separated pre-release and by "+" and dot-separated
// build metadata.

#include "result.h"

#include <string>
#include <string_view>

namespace vantaroks {

struct SemanticVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
    std::string pre_release; // empty when there is none
    std::string build;       // empty when there is none

    friend bool operator==(SemanticVersion const&, SemanticVersion const&) = default;
};

// "1.0.0" → {1, 0, 0}. Anything that is not exactly a semantic version fails:
// a leading "v", blanks, leading zeros in a number, a missing part, an empty
// identifier, a character outside [0-9A-Za-z-], a number too large to hold.
[[nodiscard]] Result<SemanticVersion> parse_semantic_version(std::string_view text);

} // namespace vantaroks
