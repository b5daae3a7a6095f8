#include "rendering/render_nodes.h"

#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <span>
#include <system_error>

namespace vantaroks::linux_shell {
namespace {

// Drivers of GPUs that Mesa or the vendor's own GL draws with in hardware.
constexpr std::string_view hardware_drivers[] = {
    "i915",
    "xe",
    "amdgpu",
    "radeon",
    "nouveau",
    "nvidia",
    "msm",
    "panfrost",
    "panthor",
    "lima",
    "etnaviv",
    "v3d",
    "asahi",
    "powervr",
    "tegra",
};

// Drivers that give no 3D at all: display adapters of virtual machines and
// servers, the firmware's framebuffer, USB displays, and the virtual GEM and
// KMS devices. Most have no render node; those that do still draw nothing.
constexpr std::string_view no_3d_drivers[] = {
    "simpledrm",
    "simple-framebuffer",
    "bochs-drm",
    "bochs",
    "cirrus",
    "cirrus-qemu",
    "qxl",
    "vkms",
    "vgem",
    "udl",
    "gud",
    "ast",
    "mgag200",
    "hibmc-drm",
    "hyperv_drm",
    "vboxvideo",
    "xen-drm-front",
};

bool listed(std::span<std::string_view const> names, std::string_view driver)
{
    return std::ranges::find(names, driver) != names.end();
}

std::string driver_of(std::filesystem::path const& node)
{
    std::error_code error;
    auto const target = std::filesystem::read_symlink(node / "device" / "driver", error);
    return error ? std::string() : target.filename().string();
}

// access(), not open(): opening a render node can wake a GPU that the kernel
// has put to sleep (the discrete one of a hybrid laptop), which costs time
// and power for a question the permissions already answer. The effective
// ids decide, as they do for the open the web view makes.
bool usable(std::filesystem::path const& file)
{
    return ::faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

} // namespace

Result<std::vector<RenderNode>> read_render_nodes(
    std::filesystem::path const& drm_class, std::filesystem::path const& devices)
{
    std::vector<RenderNode> nodes;
    std::error_code error;
    std::filesystem::directory_iterator entries(drm_class, error);
    if (error == std::errc::no_such_file_or_directory)
        return nodes;
    if (error)
        return SystemError { static_cast<std::uint32_t>(error.value()), "the render nodes cannot be listed" };
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (name.starts_with("renderD"))
            nodes.push_back({ name, driver_of(entries->path()), usable(devices / name) });
    }
    if (error)
        return SystemError { static_cast<std::uint32_t>(error.value()), "the render nodes cannot be listed" };
    // renderD128 to renderD191: the same length, so the names sort as their
    // numbers do, and the kernel's first GPU comes first.
    std::ranges::sort(nodes, {}, &RenderNode::name);
    return nodes;
}

DriverKind driver_kind(std::string_view driver)
{
    if (listed(hardware_drivers, driver))
        return DriverKind::hardware;
    if (listed(no_3d_drivers, driver))
        return DriverKind::no_3d;
    // virtio_gpu and vmwgfx, whose 3D depends on the host, and any driver
    // not named here: a new GPU's driver would be wrongly sent to the CPU,
    // a new display adapter's wrongly to a GL that cannot draw (a blank
    // window), so EGL is asked, at a bounded cost, rather than guessed.
    return DriverKind::ask;
}

} // namespace vantaroks::linux_shell
