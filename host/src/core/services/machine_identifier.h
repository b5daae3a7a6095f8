#pragma once

// The machine identifier, `get_guid`'s answer (the page calls it the
// authorization code): on Windows the installation's machine GUID, on Linux
// the machine's /etc/machine-id written the same way. Both are read through
// the registry-shaped seam of services/registry.h, so one algorithm serves
// both: HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Cryptography, value
// "MachineGuid". What answers those calls is each platform's
// services/machine_id_source.h: the real registry on Windows, the
// machine-id file on Linux.

#include "result.h"
#include "services/registry.h"

#include <string>

namespace vantaroks {

// Reads the value afresh at every call and returns it as UTF-8, cleaned of
// trailing NULs and surrounding white space. A failure carries the
// registry's own return code, or ERROR_BAD_FILE_TYPE (222) for a value that
// is not text. The subkey is closed on every path once it has been opened.
[[nodiscard]] Result<std::string> read_machine_identifier(registry::RegistryApi& registry);

} // namespace vantaroks
