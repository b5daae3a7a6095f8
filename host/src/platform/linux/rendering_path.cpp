#include "rendering_path.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>

namespace vantaroks::linux_shell {
namespace {

// Kernel drivers that expose a render node without any hardware: the GL
// behind them is a software one all the same.
constexpr std::string_view software_drivers[] = { "vgem", "vkms" };

bool is_software_driver(std::string_view driver)
{
    return std::ranges::find(software_drivers, driver) != std::end(software_drivers);
}

// Render nodes are named renderD128, renderD129, ...
bool is_render_node(std::string const& name) { return name.starts_with("renderD"); }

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

bool graphics_device_present(std::filesystem::path const& drm_classes, std::filesystem::path const& devices)
{
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(drm_classes, error); !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string const name = it->path().filename().string();
        if (!is_render_node(name))
            continue;
        std::error_code unresolved;
        auto const driver = std::filesystem::read_symlink(it->path() / "device" / "driver", unresolved);
        if (unresolved || is_software_driver(driver.filename().string()))
            continue;
        // A node we may not open is no device for us.
        if (::access((devices / name).c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

RenderingPath choose_rendering_path(std::optional<RenderingPath> forced, bool software_gl_forced, bool device_present)
{
    if (forced)
        return *forced;
    return device_present && !software_gl_forced ? RenderingPath::gpu : RenderingPath::cpu;
}

RenderingPath apply_rendering_path()
{
    // Mesa's own switch: whoever sets it wants software GL, devices or not.
    char const* const software_gl = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    bool const software_gl_forced = software_gl != nullptr && std::string_view(software_gl) != "0"
        && !std::string_view(software_gl).empty();
    auto const forced = forced_rendering_path(std::getenv("VANTAROKS_RENDERING"));
    auto const path
        = choose_rendering_path(forced, software_gl_forced, graphics_device_present("/sys/class/drm", "/dev/dri"));
    // The web view's processes inherit this environment; its painting reads
    // the variable there. Only a forced GPU takes away a user's own setting.
    if (path == RenderingPath::cpu)
        ::setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 1);
    else if (forced)
        ::unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    return path;
}

} // namespace vantaroks::linux_shell
