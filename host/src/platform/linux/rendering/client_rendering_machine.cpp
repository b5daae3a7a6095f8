/*
 * Supplies default RenderingMachine, whose member initialisers name this machine's paths.
 */
#include "rendering/client_rendering_machine.h"

namespace vantaroks::linux_shell {

RenderingMachine client_rendering_machine() { return {}; }

} // namespace vantaroks::linux_shell
