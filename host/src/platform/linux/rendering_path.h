#pragma once

// Which way the web view draws the page. Where the only GL is a software one
// (virtual machines, virtual displays), drawing with the CPU shows the page
// sooner and with less work than drawing through that GL; where a graphics
// device is present, its GPU does. VANTAROKS_RENDERING=cpu or =gpu forces
// either (docs/performance.md has the figures behind the choice).

#include "gl_probe.h"
#include "result.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

enum class RenderingPath { cpu,
    gpu };

// "cpu" or "gpu" force that path; anything else, or nothing, leaves the
// choice to the machine.
[[nodiscard]] std::optional<RenderingPath> forced_rendering_path(char const* value);

// Whether GL_RENDERER names one of Mesa's software renderers.
[[nodiscard]] bool is_software_renderer(std::string_view renderer);

using GlProbe = std::function<Result<std::vector<GlDevice>>()>;

// A forced path, or Mesa's software switch, decides without asking the
// machine; otherwise the GPU draws only where `probe` finds a device whose
// context has a renderer that is not a software one.
[[nodiscard]] RenderingPath choose_rendering_path(
    std::optional<RenderingPath> forced, bool software_gl_forced, GlProbe const& probe);

// Chooses from this process's environment and machine, and passes the choice
// on to the web view's processes through their environment. Call before any
// other thread runs and before the web view starts its processes.
RenderingPath apply_rendering_path();

} // namespace vantaroks::linux_shell
