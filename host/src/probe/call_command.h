#pragma once

#include "subcommand.h"

namespace vantaroks::probe {

// call '<json>' [--origin <address>]: one command call through the window's
// own dispatch and the real Linux services, as if the page at <address>
// (the private origin's root page unless given) had sent it. Prints the
// outcome as {"reply": ...} or {"rejection": "..."}; a message that is not a
// well-formed call prints {"malformed": "..."} and fails. GTK is started
// only when a display is named, for the clipboard; without one, writeText
// finds the clipboard cannot be taken and still replies null.
int run_call_command(std::span<std::string_view const> arguments, std::ostream& out, std::ostream& err);

} // namespace vantaroks::probe
