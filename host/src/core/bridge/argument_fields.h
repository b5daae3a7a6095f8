#pragma once

// Reading the fields of a built-in operation's arguments. A failure's text
// names the field and what is wrong with it; it becomes the rejection.

#include "result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantaroks {

[[nodiscard]] Result<std::string> string_field(nlohmann::json const& args, std::string_view name);

// Absent and null both mean "not given".
[[nodiscard]] Result<std::optional<std::string>> optional_string_field(
    nlohmann::json const& args, std::string_view name);

// A whole number from 0 to 2^32 - 1, such as a listener's id.
[[nodiscard]] Result<std::uint32_t> id_field(nlohmann::json const& args, std::string_view name);

} // namespace vantaroks
