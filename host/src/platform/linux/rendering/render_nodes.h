#pragma once

// What the kernel already says about the machine's graphics: the render
// nodes it lists and the driver behind each. Reading them loads no GL and
// wakes no device, so the rendering path is decided in microseconds wherever
// the driver's name alone answers.

#include "result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

struct RenderNode {
    // renderD128, ...
    std::string name;
    // The name the kernel gives the device's driver (i915, amdgpu,
    // virtio_gpu); empty when no driver is bound to it.
    std::string driver;
    // Whether this process may open the node's file for reading and writing,
    // as the web view's GL would.
    bool usable = false;
};

// The render nodes under `drm_class` (/sys/class/drm), in the order of their
// numbers, with their files looked up under `devices` (/dev/dri). A machine
// without the folder (a container, a machine without graphics) has none.
[[nodiscard]] Result<std::vector<RenderNode>> read_render_nodes(
    std::filesystem::path const& drm_class, std::filesystem::path const& devices);

enum class DriverKind {
    // A GPU of its own: its GL is real.
    hardware,
    // A display adapter, or a buffer sharer, without any 3D.
    no_3d,
    // Only EGL can tell: a virtual GPU whose host may or may not give it
    // 3D, or a driver this list does not know.
    ask,
};

[[nodiscard]] DriverKind driver_kind(std::string_view driver);

} // namespace vantaroks::linux_shell
