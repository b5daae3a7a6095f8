#include "rendering_path.h"

#include "own_environment.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace vantaroks::linux_shell {
namespace {

// Mesa's software renderers as GL_RENDERER names them ("llvmpipe (LLVM 15.0.6,
// 256 bits)", "softpipe", "Software Rasterizer"), also beneath a layer such
// as zink ("zink (llvmpipe ...)"). Compared in lower case.
constexpr std::string_view software_renderers[] = { "llvmpipe", "softpipe", "swrast", "software rasterizer" };

bool has_hardware_renderer(GlDevice const& device)
{
    return !device.software && device.renderer && !is_software_renderer(*device.renderer);
}

} // namespace

std::optional<RenderingPath> forced_rendering_path(char const* value)
{
    if (value == nullptr)
        return std::nullopt;
    std::string_view const text(value);
    if (text == "cpu")
        return RenderingPath::cpu;
    if (text == "gpu")
        return RenderingPath::gpu;
    return std::nullopt;
}

bool is_software_renderer(std::string_view renderer)
{
    std::string lower(renderer);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(
        software_renderers, [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RenderingPath choose_rendering_path(std::optional<RenderingPath> forced, bool software_gl_forced, GlProbe const& probe)
{
    if (forced)
        return *forced;
    if (software_gl_forced)
        return RenderingPath::cpu;
    // No EGL, or one that cannot list its devices: WebKit would find no GL
    // to draw with beyond what the CPU path does better.
    auto const devices = probe();
    if (devices && std::ranges::any_of(*devices, has_hardware_renderer))
        return RenderingPath::gpu;
    return RenderingPath::cpu;
}

RenderingPath apply_rendering_path()
{
    // Mesa's own switch: whoever sets it wants software GL, devices or not.
    char const* const software_gl = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    bool const software_gl_forced = software_gl != nullptr && std::string_view(software_gl) != "0"
        && !std::string_view(software_gl).empty();
    auto const forced = forced_rendering_path(std::getenv("VANTAROKS_RENDERING"));
    auto const path = choose_rendering_path(forced, software_gl_forced, probe_gl_devices);
    // The web view's processes inherit this environment; its painting reads
    // the variable there. Only a forced GPU takes away a user's own setting.
    if (path == RenderingPath::cpu)
        set_own_variable("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", KeepUsersValue::no);
    else if (forced)
        unset_own_variable("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    return path;
}

} // namespace vantaroks::linux_shell
