#include "rendering_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantaroks::linux_shell;

namespace {

TEST(RenderingPath, ForcedOnlyByTheTwoWords)
{
    struct Case {
        char const* name;
        char const* value;
        std::optional<RenderingPath> expected;
    };
    Case const cases[] = {
        { "Unset", nullptr, std::nullopt },
        { "Cpu", "cpu", RenderingPath::cpu },
        { "Gpu", "gpu", RenderingPath::gpu },
        { "Empty", "", std::nullopt },
        { "OtherCase", "CPU", std::nullopt },
        { "OtherWord", "software", std::nullopt },
    };
    for (Case const& c : cases)
        EXPECT_EQ(forced_rendering_path(c.value), c.expected) << c.name;
}

TEST(RenderingPath, ChoosesTheGpuOnlyWithADeviceUnlessForced)
{
    struct Case {
        char const* name;
        std::optional<RenderingPath> forced;
        bool software_gl_forced;
        bool device_present;
        RenderingPath expected;
    };
    Case const cases[] = {
        { "NoDevice", std::nullopt, false, false, RenderingPath::cpu },
        { "Device", std::nullopt, false, true, RenderingPath::gpu },
        { "DeviceButSoftwareGl", std::nullopt, true, true, RenderingPath::cpu },
        { "ForcedGpuWithoutDevice", RenderingPath::gpu, false, false, RenderingPath::gpu },
        { "ForcedCpuWithDevice", RenderingPath::cpu, false, true, RenderingPath::cpu },
        { "ForcedGpuOverSoftwareGl", RenderingPath::gpu, true, true, RenderingPath::gpu },
    };
    for (Case const& c : cases)
        EXPECT_EQ(choose_rendering_path(c.forced, c.software_gl_forced, c.device_present), c.expected) << c.name;
}

// A stand-in for /sys/class/drm and /dev/dri: each node names its driver
// through a link, as the kernel does, and may or may not have a device file.
struct Node {
    std::string name;
    std::string driver; // empty: no driver link
    bool device_file;
};

bool present_with(std::vector<Node> const& nodes)
{
    fs::path const root = fs::path(testing::TempDir()) / "vantaroks-drm";
    fs::remove_all(root);
    fs::create_directories(root / "class");
    fs::create_directories(root / "dev");
    for (Node const& node : nodes) {
        fs::create_directories(root / "class" / node.name / "device");
        if (!node.driver.empty())
            fs::create_directory_symlink(
                "../../../bus/pci/drivers/" + node.driver, root / "class" / node.name / "device" / "driver");
        if (node.device_file)
            std::ofstream(root / "dev" / node.name).put('\0');
    }
    bool const present = graphics_device_present(root / "class", root / "dev");
    fs::remove_all(root);
    return present;
}

TEST(RenderingPath, FindsRenderNodesOfRealDevicesOnly)
{
    struct Case {
        char const* name;
        std::vector<Node> nodes;
        bool expected;
    };
    Case const cases[] = {
        { "NoNodes", {}, false },
        { "HardwareRenderNode", { { "renderD128", "i915", true } }, true },
        { "PrimaryNodeOnly", { { "card0", "i915", true } }, false },
        { "VirtualGemOnly", { { "renderD128", "vgem", true } }, false },
        { "VirtualModesettingOnly", { { "renderD128", "vkms", true } }, false },
        { "NoDeviceFile", { { "renderD128", "amdgpu", false } }, false },
        { "NoDriverLink", { { "renderD128", "", true } }, false },
        { "HardwareBesideVirtual", { { "renderD128", "vgem", true }, { "renderD129", "amdgpu", true } }, true },
    };
    for (Case const& c : cases)
        EXPECT_EQ(present_with(c.nodes), c.expected) << c.name;
}

TEST(RenderingPath, NoDrmFolderMeansNoDevice)
{
    EXPECT_FALSE(graphics_device_present("/nonexistent/class/drm", "/nonexistent/dev/dri"));
}

} // namespace
