#include "rendering/rendering_path.h"

#include "diagnostic_sink.h"
#include "rendering/gl_probe.h"
#include "web_view/own_environment.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace vantaroks::linux_shell {
namespace {

constexpr char const* cpu_rendering_variable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// WebKit reads its switches as set whatever their value but "0".
bool webkit_reads_as_set(char const* value)
{
    return value != nullptr && std::string_view(value) != "0";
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

bool mesa_reads_as_true(char const* value)
{
    // "t" is read as true since Mesa 23; Debian 12's reads it as false, and
    // one who writes it still means it.
    if (value == nullptr)
        return false;
    return std::string_view(value) == "1" || ::strcasecmp(value, "y") == 0 || ::strcasecmp(value, "yes") == 0
        || ::strcasecmp(value, "t") == 0 || ::strcasecmp(value, "true") == 0;
}

RenderingChoice choose_rendering_path(UserSwitches const& switches, std::function<RenderingPath()> const& machine)
{
    // Ours, the most particular: it overrides WebKit's own switch, too.
    if (auto const forced = forced_rendering_path(switches.rendering))
        return { *forced, *forced == RenderingPath::cpu ? CpuRenderingVariable::set : CpuRenderingVariable::unset };
    // The user already told the web view how to paint: that stands.
    if (switches.cpu_rendering != nullptr)
        return { webkit_reads_as_set(switches.cpu_rendering) ? RenderingPath::cpu : RenderingPath::gpu,
            CpuRenderingVariable::left };
    // Without compositing WebKit makes no GL of its own: nothing to ask.
    if (webkit_reads_as_set(switches.no_compositing))
        return { RenderingPath::cpu, CpuRenderingVariable::left };
    // Mesa's own switch: whoever sets it wants software GL, devices or not.
    auto const path = mesa_reads_as_true(switches.software_gl) ? RenderingPath::cpu : machine();
    return { path, path == RenderingPath::cpu ? CpuRenderingVariable::set : CpuRenderingVariable::left };
}

RenderingPath machine_rendering_path(Result<std::vector<RenderNode>> const& nodes, GlQuestion const& ask_gl)
{
    // A folder that cannot be read tells nothing: no GL is trusted unseen.
    if (!nodes)
        return RenderingPath::cpu;
    std::optional<bool> egl_has_hardware;
    for (RenderNode const& node : *nodes) {
        if (!node.usable)
            continue;
        switch (driver_kind(node.driver)) {
        case DriverKind::hardware: return RenderingPath::gpu;
        case DriverKind::no_3d: continue;
        case DriverKind::ask:
            if (!egl_has_hardware) {
                auto const answer = ask_gl();
                egl_has_hardware = answer && *answer;
            }
            if (*egl_has_hardware)
                return RenderingPath::gpu;
        }
    }
    return RenderingPath::cpu;
}

RenderingPath apply_rendering_path(RenderingMachine const& machine)
{
    UserSwitches const switches { std::getenv("VANTAROKS_RENDERING"), std::getenv("LIBGL_ALWAYS_SOFTWARE"),
        std::getenv(cpu_rendering_variable), std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") };
    auto const choice = choose_rendering_path(switches, [&] {
        return machine_rendering_path(read_render_nodes(machine.drm_class, machine.devices), [&] {
            auto answer = has_hardware_renderer(machine.egl_library.c_str(), machine.gl_deadline);
            // Not an error of the client's: it draws on the CPU and says why.
            if (!answer)
                standard_error().line("drawing on the CPU: " + answer.error().describe());
            return answer;
        });
    });
    // The web view's processes inherit this environment; its painting reads
    // the variable there.
    if (choice.variable == CpuRenderingVariable::set)
        set_own_variable(cpu_rendering_variable, "1", KeepUsersValue::no);
    else if (choice.variable == CpuRenderingVariable::unset)
        unset_own_variable(cpu_rendering_variable);
    return choice.path;
}

} // namespace vantaroks::linux_shell
