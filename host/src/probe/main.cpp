// vantaroks-probe: a command-line window onto the host's core, for checking by
// hand and from scripts what the window would get, without opening one.

#include "request_command.h"
#include "subcommand.h"

#ifdef VANTAROKS_PROBE_CALL
#include "call_command.h"
#endif

#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using vantaroks::probe::Subcommand;

// Both the usage listing and the lookup in main walk this table, so an entry added here is listed
// and can be run without further changes.
constexpr Subcommand subcommands[] = {
    { "request", "request <address> [--body]",
        "answer an address of the private origin from the embedded files",
        vantaroks::probe::run_request_command },
#ifdef VANTAROKS_PROBE_CALL
    { "call", "call '<json>' [--origin <address>]",
        "one command call through the window's dispatch, as the page at <address> would make it",
        vantaroks::probe::run_call_command },
#endif
};

void print_usage(std::ostream& out)
{
    out << "usage:\n";
    for (Subcommand const& subcommand : subcommands)
        out << "  vantaroks-probe " << subcommand.usage << "\n      " << subcommand.summary << "\n";
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Bodies are written byte for byte; no line-ending translation.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The views point into argv and leave out the program's own name, so the first word is the
    // command.
    std::vector<std::string_view> const words(argv + 1, argv + argc);
    if (words.empty()) {
        print_usage(std::cerr);
        return vantaroks::probe::exit_usage;
    }
    // Help that was asked for goes to stdout and succeeds; the same text goes to stderr when it
    // accompanies an error.
    if (words.front() == "--help" || words.front() == "-h") {
        print_usage(std::cout);
        return vantaroks::probe::exit_success;
    }
    // Names must match whole and in case. The command gets the words after its name: "request /a
    // --body" passes on "/a" and "--body".
    for (Subcommand const& subcommand : subcommands) {
        if (words.front() != subcommand.name)
            continue;
        int const status = subcommand.run(std::span(words).subspan(1), std::cout, std::cerr);
        // The command has already said what was wrong, so only its own usage line is added, and
        // its status becomes the exit code unchanged.
        if (status == vantaroks::probe::exit_usage)
            std::cerr << "usage: vantaroks-probe " << subcommand.usage << "\n";
        return status;
    }
    std::cerr << "vantaroks-probe: unknown command " << words.front() << "\n";
    print_usage(std::cerr);
    return vantaroks::probe::exit_usage;
}
