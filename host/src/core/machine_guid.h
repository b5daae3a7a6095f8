#pragma once

// The machine identifier: the Windows installation's machine GUID, read from
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Cryptography, value "MachineGuid".

#include "registry.h"
#include "result.h"

#include <string>

namespace vantaroks {

// Reads the value afresh at every call and returns it as UTF-8, cleaned of
// trailing NULs and surrounding white space. A failure carries the
// registry's own return code, or ERROR_BAD_FILE_TYPE (222) for a value that
// is not text. The subkey is closed on every path once it has been opened.
[[nodiscard]] Result<std::string> read_machine_guid(registry::RegistryApi& registry);

} // namespace vantaroks
