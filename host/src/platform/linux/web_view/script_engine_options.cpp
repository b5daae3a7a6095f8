#include "web_view/script_engine_options.h"

#include "web_view/own_environment.h"

namespace vantaroks::linux_shell {

void apply_script_engine_options()
{
    // The engine reads its options from JSC_-prefixed variables when the web
    // process starts.
    set_own_variable("JSC_useJIT", "false", KeepUsersValue::yes);
}

} // namespace vantaroks::linux_shell
