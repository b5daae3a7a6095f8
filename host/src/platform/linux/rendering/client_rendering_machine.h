#pragma once

// The machine the client's rendering path is decided on. The program picks
// the definition when it is linked: the client as shipped reads this
// machine's own (rendering/client_rendering_machine.cpp), and nothing in it can point
// the decision elsewhere. The window tests' client reads stand-ins the test
// names instead (host/tests/window), so that a GPU driver that hangs or
// crashes can be put in the client's way on a machine that has none.

#include "rendering/rendering_path.h"

namespace vantaroks::linux_shell {

[[nodiscard]] RenderingMachine client_rendering_machine();

} // namespace vantaroks::linux_shell
