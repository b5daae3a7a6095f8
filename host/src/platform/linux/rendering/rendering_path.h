#pragma once

// Which way the web view draws the page. Where the only GL is a software one
// (virtual machines, virtual displays), drawing with the CPU shows the page
// sooner and with less work than drawing through that GL; where a graphics
// device is present, its GPU does. The user's own switches decide first:
// VANTAROKS_RENDERING=cpu or =gpu, Mesa's LIBGL_ALWAYS_SOFTWARE, and WebKit's
// own variables for the same choice (docs/performance.md has the figures
// behind it).

#include "rendering/render_nodes.h"
#include "result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantaroks::linux_shell {

enum class RenderingPath { cpu,
    gpu };

// "cpu" or "gpu" force that path; anything else, or nothing, leaves the
// choice to the machine.
[[nodiscard]] std::optional<RenderingPath> forced_rendering_path(char const* value);

// Whether Mesa reads a boolean variable's value as true: "1", or y, yes, t,
// true in any case. Anything else, or nothing, is false.
[[nodiscard]] bool mesa_reads_as_true(char const* value);

// The user's variables that bear on the choice, as the environment has them
// (nullptr: unset).
struct UserSwitches {
    char const* rendering = nullptr;      // VANTAROKS_RENDERING
    char const* software_gl = nullptr;    // LIBGL_ALWAYS_SOFTWARE
    char const* cpu_rendering = nullptr;  // WEBKIT_SKIA_ENABLE_CPU_RENDERING
    char const* no_compositing = nullptr; // WEBKIT_DISABLE_COMPOSITING_MODE
};

// What becomes of WEBKIT_SKIA_ENABLE_CPU_RENDERING, the web view's switch.
enum class CpuRenderingVariable { set,
    unset,
    left };

struct RenderingChoice {
    RenderingPath path;
    CpuRenderingVariable variable;
    friend bool operator==(RenderingChoice, RenderingChoice) = default;
};

// The user's switches, and only where none decides, `machine`.
[[nodiscard]] RenderingChoice choose_rendering_path(
    UserSwitches const& switches, std::function<RenderingPath()> const& machine);

// Whether EGL has a hardware renderer (rendering/gl_probe.h).
using GlQuestion = std::function<Result<bool>()>;

// The machine's path from its render nodes: the first usable one whose
// driver is a GPU's decides for the GPU, those of devices without 3D are
// passed over, and EGL is asked, once, only about the others. No usable
// render node, or none that EGL finds a hardware renderer behind: the CPU.
[[nodiscard]] RenderingPath machine_rendering_path(
    Result<std::vector<RenderNode>> const& nodes, GlQuestion const& ask_gl);

// Where the machine is read: this machine's own, unless a test's client
// names stand-ins (rendering/client_rendering_machine.h).
struct RenderingMachine {
    std::filesystem::path drm_class = "/sys/class/drm";
    std::filesystem::path devices = "/dev/dri";
    std::string egl_library = "libEGL.so.1";
    // Long enough for a driver that loads slowly, short enough that a hung
    // one delays the window by no more than this (and end_grace for one
    // that answers but cannot end, rendering/child_answer.h).
    std::chrono::milliseconds gl_deadline { 1000 };
};

// Chooses from this process's environment and `machine`, and passes the
// choice on to the web view's processes through their environment. Call
// before any other thread runs and before the web view starts its processes.
RenderingPath apply_rendering_path(RenderingMachine const& machine = {});

} // namespace vantaroks::linux_shell
