/*
 * Checks a request and passes it to the opener, turning each refusal or failure into a Rejection
 * that says what went wrong.
 */
#include "services/shell_open.h"

#include <algorithm>

namespace vantaroks {

namespace {

std::string unknown_program_text(std::string_view program, std::span<std::string_view const> known)
{
    std::string text = "program \"" + std::string(program) + "\" is not one of the shell's opener programs (";
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += known[i];
    }
    return text + ")";
}

} // namespace

Outcome run_open(OpenRequest const& request, LinkScope const& link_scope, Opener& opener)
{
    if (request.program) {
        auto const known = opener.known_programs();
        // The name must match exactly, case included. This check comes first, so a request wrong
        // in both respects is refused for its program.
        if (std::find(known.begin(), known.end(), *request.program) == known.end())
            return Rejection { unknown_program_text(*request.program, known) };
    }
    if (!link_scope.admits(request.address))
        return Rejection { "the argument at position 0 failed the regular-expression check \""
            + std::string(link_scope.expression()) + "\"" };

    // Without a program the opener gets an empty name, its sign for the default handler. The name
    // may be a temporary that ends with this statement.
    Result<Unit> const opened = opener.open(request.address, request.program.value_or(""));
    if (!opened)
        return Rejection { "failed to open \"" + request.address + "\": " + opened.error().describe() };
    return Reply { nullptr };
}

} // namespace vantaroks
