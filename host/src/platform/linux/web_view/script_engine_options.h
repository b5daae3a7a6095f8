#pragma once

// How the web process runs the page's script. The page runs its script once
// at start and afterwards only answers a few clicks: the script engine's
// interpreter does that as fast as its just-in-time compilers, which cost
// the web process about 10 MiB of memory and keep it busier after the start
// (docs/performance.md has the figures). So the compilers stay off unless
// the user's environment says otherwise.

namespace vantaroks::linux_shell {

// Passes the choice on to the web view's processes through their
// environment; a JSC_useJIT of the user's own is kept. Call before any other
// thread runs and before the web view starts its processes.
void apply_script_engine_options();

} // namespace vantaroks::linux_shell
