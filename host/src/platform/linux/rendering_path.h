#pragma once

// Which way the web view draws the page. Where the only GL is a software one
// (virtual machines, virtual displays), drawing with the CPU shows the page
// sooner and with less work than drawing through that GL; where a graphics
// device is present, its GPU does. VANTAROKS_RENDERING=cpu or =gpu forces
// either (docs/performance.md has the figures behind the choice).

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantaroks::linux_shell {

enum class RenderingPath { cpu,
    gpu };

// "cpu" or "gpu" force that path; anything else, or nothing, leaves the
// choice to the machine.
[[nodiscard]] std::optional<RenderingPath> forced_rendering_path(char const* value);

// Whether a render node with a real device behind it is there for us to
// open: `drm_classes` lists the nodes (normally /sys/class/drm), `devices`
// holds their device files (normally /dev/dri). Nodes of purely virtual
// drivers, which draw in software themselves, do not count.
[[nodiscard]] bool graphics_device_present(
    std::filesystem::path const& drm_classes, std::filesystem::path const& devices);

[[nodiscard]] RenderingPath choose_rendering_path(
    std::optional<RenderingPath> forced, bool software_gl_forced, bool device_present);

// Chooses from this process's environment and machine, and passes the choice
// on to the web view's processes through their environment. Call before any
// other thread runs and before the web view starts its processes.
RenderingPath apply_rendering_path();

} // namespace vantaroks::linux_shell
