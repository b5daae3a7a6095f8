#pragma once

// What the GL on this machine really is, asked of EGL: the devices it knows
// and, for each that is not its software renderer, the renderer of a
// throw-away context made on it. A driver that cannot do GL on its device
// (a virtual machine's display adapter without 3D) makes no context there.

#include "result.h"

#include <optional>
#include <string>
#include <vector>

namespace vantaroks::linux_shell {

struct GlDevice {
    // EGL names its own software renderer as such (EGL_MESA_device_software).
    bool software = false;
    // GL_RENDERER of a context made on the device; none when no context
    // could be made there, or when the device is the software one.
    std::optional<std::string> renderer;
};

// The devices EGL lists; an error when there is no EGL to ask, or it cannot
// list its devices. Loads libEGL.so.1 at run time and leaves it loaded;
// every display and context it makes is gone again on return. Call before
// any other thread runs: drivers read the environment as they load.
[[nodiscard]] Result<std::vector<GlDevice>> probe_gl_devices();

} // namespace vantaroks::linux_shell
