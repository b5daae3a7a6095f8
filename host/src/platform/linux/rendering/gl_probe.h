#pragma once

// What a GL whose driver the kernel's name alone does not place really is,
// asked of EGL: the devices it lists and, for each that is not its software
// renderer, the renderer of a throw-away context made on it. A driver that
// cannot do GL on its device (a virtual machine's display adapter without
// 3D) makes no context there, or one that draws in software. EGL is asked in
// a child process: a driver that hangs or crashes there ends the child, not
// the client, and the question has a deadline.

#include "result.h"

#include <chrono>
#include <string_view>

namespace vantaroks::linux_shell {

// Whether GL_RENDERER names one of Mesa's software renderers.
[[nodiscard]] bool is_software_renderer(std::string_view renderer);

// Whether the EGL in `egl_library` (libEGL.so.1) has a device with a
// hardware renderer; it stops at the first. An error when there is no such
// library, or it cannot list its devices. Runs in a child process, killed at
// `deadline`: a hang, a crash or an answer that is not one are errors too.
// Call before the program's own threads start (see answer_from_child); this
// process itself loads no EGL.
[[nodiscard]] Result<bool> has_hardware_renderer(char const* egl_library, std::chrono::milliseconds deadline);

} // namespace vantaroks::linux_shell
