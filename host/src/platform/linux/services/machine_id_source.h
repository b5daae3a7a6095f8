#pragma once

// Linux has no registry, but it has a machine identifier of the same kind:
// the 128-bit id that systemd or D-Bus keeps in a file. This stand-in serves
// it as the one value the host reads,
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Cryptography\MachineGuid, written
// the way Windows writes its machine GUID.

#include "services/registry.h"

#include <string>
#include <vector>

namespace vantaroks::linux_shell {

class MachineIdFile final : public registry::RegistryApi {
public:
    // The files to try in order; the first that exists is the identifier.
    explicit MachineIdFile(std::vector<std::string> machine_id_files = { "/etc/machine-id",
                               "/var/lib/dbus/machine-id" });

    registry::Status open_key(registry::Key root, char16_t const* subkey, std::uint32_t options,
        std::uint32_t access, registry::Key& opened) override;

    // The file is read again at every query. Its 32 hexadecimal digits come
    // out as a lower-case GUID in 8-4-4-4-12 groups; content of any other
    // shape is served as it stands. The value is REG_SZ, UTF-16LE, with its
    // terminating NUL. No file: ERROR_FILE_NOT_FOUND; a file that cannot be
    // read: ERROR_ACCESS_DENIED.
    registry::Status query_value(registry::Key key, char16_t const* value_name, std::uint32_t& type,
        std::span<std::uint8_t> buffer, std::uint32_t& data_size) override;

    registry::Status close_key(registry::Key key) override;

private:
    std::vector<std::string> m_machine_id_files;
};

// The value as this stand-in serves it, from the file's content: exposed so
// the formatting can be checked without files.
[[nodiscard]] std::vector<std::uint8_t> machine_guid_value(std::string_view machine_id_content);

} // namespace vantaroks::linux_shell
