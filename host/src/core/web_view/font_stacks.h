#pragma once

// The page's font stacks, as the page's build lists them beside its
// stylesheet (frontend/styles/font-stack-properties.ts). The stylesheet writes
// each stack as `var(<property>, <the stack>)`; a host that knows the
// machine's fonts defines the properties with the families the engine can
// find there, in a user stylesheet of its own, and leaves the page's
// stylesheet as it was built. Defining nothing is always right: the stack as
// written then applies.

#include "result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks {

enum class FamilyKind {
    generic, // serif, sans-serif, monospace...: the engine maps it itself
    system,  // system-ui and its kin: some engines resolve them, others look them up as names
    face,    // declared by an @font-face rule of the page
    named,   // a family the machine has or has not
};

struct StackFamily {
    std::string name; // as the engine matches it
    std::string css;  // as the stylesheet writes it
    FamilyKind kind = FamilyKind::named;

    friend bool operator==(StackFamily const&, StackFamily const&) = default;
};

struct FontStack {
    std::string property;
    std::vector<StackFamily> families;

    friend bool operator==(FontStack const&, FontStack const&) = default;
};

// The stacks of the build's manifest (JSON); an error names what is wrong.
[[nodiscard]] Result<std::vector<FontStack>> parse_font_stacks(std::string_view manifest);

// Whether the engine could take a system or named family from this machine.
using FamilyAvailability = std::function<bool(StackFamily const&)>;

// A user stylesheet that defines, on the root element, each stack's property
// as the stack without the families `is_available` turns down. Generic
// families and those of @font-face rules are never left out. A stack is left
// undefined, so that it applies as written, when nothing would be left out,
// when nothing would be left, and when only a lone `monospace` would be:
// engines size a lone `monospace` apart. Empty when no stack is defined.
[[nodiscard]] std::string font_stack_sheet(std::vector<FontStack> const& stacks, FamilyAvailability const& is_available);

} // namespace vantaroks
