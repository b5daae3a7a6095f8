/*
 * Pulls single typed values out of a JSON arguments object. The public readers share one lookup
 * and one error builder, and test a field's type before converting it, so wrong input comes back
 * as an error result instead of a thrown JSON exception.
 */
#include "bridge/argument_fields.h"

#include <limits>

namespace vantaroks {

namespace {

SystemError problem(std::string_view name, std::string_view what)
{
    return SystemError { 0, "field \"" + std::string(name) + "\" " + std::string(what) };
}

nlohmann::json const* find_field(nlohmann::json const& args, std::string_view name)
{
    // On a value that is not an object, find gives end(), so such arguments read as having no
    // fields.
    auto const found = args.find(name);
    return found == args.end() ? nullptr : &*found;
}

} // namespace

Result<std::string> string_field(nlohmann::json const& args, std::string_view name)
{
    nlohmann::json const* field = find_field(args, name);
    if (!field)
        return problem(name, "is missing");
    if (!field->is_string())
        return problem(name, std::string("must be a string, not ") + field->type_name());
    return field->get<std::string>();
}

Result<std::optional<std::string>> optional_string_field(nlohmann::json const& args, std::string_view name)
{
    nlohmann::json const* field = find_field(args, name);
    if (!field || field->is_null())
        return std::optional<std::string>();
    if (!field->is_string())
        return problem(name, std::string("must be a string or absent, not ") + field->type_name());
    return std::optional<std::string>(field->get<std::string>());
}

Result<std::uint32_t> id_field(nlohmann::json const& args, std::string_view name)
{
    nlohmann::json const* field = find_field(args, name);
    if (!field)
        return problem(name, "is missing");
    // The unsigned test comes first: 2^63 read as a signed number would turn negative and be
    // refused for the wrong reason. Both -1 and 1.0 fail here.
    bool const whole_from_zero = field->is_number_unsigned() || (field->is_number_integer() && field->get<std::int64_t>() >= 0);
    if (!whole_from_zero)
        return problem(name, "must be a whole number from 0");
    auto const value = field->get<std::uint64_t>();
    if (value > std::numeric_limits<std::uint32_t>::max())
        return problem(name, "is too large");
    return static_cast<std::uint32_t>(value);
}

} // namespace vantaroks
