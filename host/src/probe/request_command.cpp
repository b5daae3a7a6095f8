/*
 * Answers one address from the embedded files through the request handler and prints either a
 * summary or the raw body. The arguments are checked first, so a usage error never reaches the
 * handler. Diagnostics gathered during the call are written to the error stream before the result
 * is examined, so they appear for a failed request too.
 */
#include "request_command.h"

#include "requests/embedded_files.h"
#include "requests/request_handler.h"
#include "sha256.h"
#include "web_view/private_origin.h"

#include <optional>

namespace vantaroks::probe {

int run_request_command(std::span<std::string_view const> arguments, std::ostream& out, std::ostream& err)
{
    // The optional records presence, not content, so an empty address still counts as given.
    std::optional<std::string_view> address;
    bool body_only = false;
    for (std::string_view const argument : arguments) {
        if (argument == "--body") {
            // The option may stand before or after the address, and repeating it changes nothing.
            body_only = true;
        } else if (argument.starts_with("--")) {
            err << "vantaroks-probe: request: unknown option " << argument << "\n";
            return exit_usage;
        } else if (address) {
            err << "vantaroks-probe: request: more than one address\n";
            return exit_usage;
        } else {
            address = argument;
        }
    }
    if (!address) {
        err << "vantaroks-probe: request: no address\n";
        return exit_usage;
    }

    CollectedDiagnostics diagnostics;
    auto const response = handle_request(*address, linux_private_origin, embedded_files(), diagnostics.sink());
    err << diagnostics.text();
    if (!response) {
        err << "vantaroks-probe: request " << *address << " failed: " << response.error().describe() << "\n";
        return exit_failure;
    }

    if (body_only) {
        // Written by length, so a NUL byte in the body does not cut it short.
        out.write(reinterpret_cast<char const*>(response->body.data()),
            static_cast<std::streamsize>(response->body.size()));
    } else {
        out << "status " << response->status << "\n";
        for (auto const& [name, value] : response->headers)
            out << name << ": " << value << "\n";
        out << "\n"
            << "length " << response->body.size() << "\n"
            << "sha256 " << to_hex(sha256(response->body)) << "\n";
    }
    // Buffered output can fail as late as the flush, so success is decided after it.
    out.flush();
    if (!out) {
        err << "vantaroks-probe: request: cannot write the answer\n";
        return exit_failure;
    }
    return exit_success;
}

} // namespace vantaroks::probe
