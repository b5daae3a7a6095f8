#pragma once

// A broken invariant ends the run the way a crash does, so that libFuzzer
// keeps the input that broke it and the run counts as a finding.

#include <cstdio>
#include <cstdlib>

namespace vantaroks::fuzzing {

inline void require(bool holds, char const* invariant)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}

} // namespace vantaroks::fuzzing
