#include "script_engine_options.h"

#include <cstdlib>

namespace vantaroks::linux_shell {

void apply_script_engine_options()
{
    // The engine reads its options from JSC_-prefixed variables when the web
    // process starts; 0 leaves a value already there untouched.
    setenv("JSC_useJIT", "false", 0);
}

} // namespace vantaroks::linux_shell
