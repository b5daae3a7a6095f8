#pragma once

// The page's font stacks as its build lists them (JSON; see web_view/font_stacks.h),
// carried in the program by a generated source.

#include <string_view>

namespace vantaroks::linux_shell {

[[nodiscard]] std::string_view built_font_stack_manifest();

} // namespace vantaroks::linux_shell
