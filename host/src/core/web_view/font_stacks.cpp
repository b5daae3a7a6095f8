/*
 * Reads font stacks from a JSON manifest and writes a stylesheet that overrides the custom
 * properties of stacks with unavailable families. parse_font_stacks passes each entry to
 * read_stack, and the first bad one fails the whole manifest. font_stack_sheet then asks
 * narrowed_value for each stack's shortened value; where there is none, the stack gets no
 * declaration.
 */
#include "web_view/font_stacks.h"

#include "text/ascii_case.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vantaroks {
namespace {

// The match is exact and case-sensitive; read_stack turns a missing result into an error.
std::optional<FamilyKind> kind_named(std::string const& text)
{
    static constexpr std::array<std::pair<std::string_view, FamilyKind>, 4> kinds { {
        { "generic", FamilyKind::generic },
        { "system", FamilyKind::system },
        { "face", FamilyKind::face },
        { "named", FamilyKind::named },
    } };
    for (auto const& [name, kind] : kinds)
        if (name == text)
            return kind;
    return std::nullopt;
}

// A property the sheet can define: a custom property's name of plain ASCII.
bool is_property_name(std::string const& name)
{
    // The length test rules out a bare "--". The name is later written into the sheet unescaped,
    // so a character such as ":" or "}" would break the declaration or the block around it.
    return name.size() > 2 && name.starts_with("--")
        && std::all_of(name.begin() + 2, name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

Result<FontStack> read_stack(nlohmann::json const& entry)
{
    // The order of these tests matters: operator[] on a const JSON object is undefined for a
    // missing key, and get throws when the value is of another type.
    if (!entry.is_object() || !entry.contains("property") || !entry["property"].is_string()
        || !entry.contains("families") || !entry["families"].is_array())
        return SystemError { 0, "a font stack without its property or families" };
    FontStack stack { entry["property"].get<std::string>(), {} };
    if (!is_property_name(stack.property))
        return SystemError { 0, "a font stack's property is not a custom property: " + stack.property };
    for (auto const& family : entry["families"]) {
        if (!family.is_object() || !family.contains("name") || !family["name"].is_string() || !family.contains("css")
            || !family["css"].is_string() || !family.contains("kind") || !family["kind"].is_string())
            return SystemError { 0, "a family of " + stack.property + " without its name, text or kind" };
        auto const kind = kind_named(family["kind"].get<std::string>());
        if (!kind)
            return SystemError { 0, "a family of " + stack.property + " of an unknown kind" };
        stack.families.push_back({ family["name"].get<std::string>(), family["css"].get<std::string>(), *kind });
    }
    if (stack.families.empty())
        return SystemError { 0, "the font stack " + stack.property + " has no family" };
    return stack;
}

bool always_kept(FamilyKind kind) { return kind == FamilyKind::generic || kind == FamilyKind::face; }

// The stack's value with only the families kept, or nothing where the stack
// should apply as written.
std::optional<std::string> narrowed_value(FontStack const& stack, FamilyAvailability const& is_available)
{
    // Points into `stack`, which outlives this call, so no family is copied.
    std::vector<StackFamily const*> kept;
    // The kind is tested first, so `is_available` is never asked about generic or face families.
    for (auto const& family : stack.families)
        if (always_kept(family.kind) || is_available(family))
            kept.push_back(&family);
    // Equal sizes mean that no family was dropped.
    if (kept.size() == stack.families.size() || kept.empty())
        return std::nullopt;
    // A generic name is a keyword, in any case: `Monospace` is monospace too.
    if (kept.size() == 1 && kept.front()->kind == FamilyKind::generic && ascii_lowered(kept.front()->name) == "monospace")
        return std::nullopt;
    // Families keep their order, since CSS tries them from first to last. With a missing named A,
    // a present named B and a generic serif, whose css texts equal their names, the value is "B,
    // serif".
    std::string value;
    for (auto const* family : kept) {
        if (!value.empty())
            value += ", ";
        value += family->css;
    }
    return value;
}

} // namespace

Result<std::vector<FontStack>> parse_font_stacks(std::string_view manifest)
{
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and can be reported as a Result.
    auto const json = nlohmann::json::parse(manifest, nullptr, false);
    if (json.is_discarded())
        return SystemError { 0, "the font stacks are not JSON" };
    if (!json.is_object() || !json.contains("stacks") || !json["stacks"].is_array())
        return SystemError { 0, "the font stacks list no stacks" };
    std::vector<FontStack> stacks;
    for (auto const& entry : json["stacks"]) {
        auto stack = read_stack(entry);
        if (!stack)
            return stack.error();
        stacks.push_back(std::move(*stack));
    }
    return stacks;
}

std::string font_stack_sheet(std::vector<FontStack> const& stacks, FamilyAvailability const& is_available)
{
    std::string declarations;
    // Stacks sharing a property each add a declaration, and by CSS rules the last one wins.
    for (auto const& stack : stacks)
        if (auto const value = narrowed_value(stack, is_available))
            declarations += "  " + stack.property + ": " + *value + ";\n";
    // Without this test a sheet with nothing to define would still hold an empty :root block.
    if (declarations.empty())
        return {};
    return ":root {\n" + declarations + "}\n";
}

} // namespace vantaroks
