// The machine of the window tests' client (vantaroks_stand_in_gl): the
// render nodes, device files and EGL library the test names in its
// environment, each this machine's own where the test names none. So a GPU
// driver that hangs or crashes meets the client on a machine that has
// neither a GPU nor such a driver. Only this test program reads these
// variables; the shipped client's machine is fixed
// (rendering/client_rendering_machine.cpp).

#include "rendering/client_rendering_machine.h"

#include <cstdlib>

namespace vantaroks::linux_shell {

RenderingMachine client_rendering_machine()
{
    RenderingMachine machine;
    if (char const* const drm_class = std::getenv("VANTAROKS_STAND_IN_DRM_CLASS"))
        machine.drm_class = drm_class;
    if (char const* const devices = std::getenv("VANTAROKS_STAND_IN_DEVICES"))
        machine.devices = devices;
    if (char const* const egl = std::getenv("VANTAROKS_STAND_IN_EGL"))
        machine.egl_library = egl;
    return machine;
}

} // namespace vantaroks::linux_shell
