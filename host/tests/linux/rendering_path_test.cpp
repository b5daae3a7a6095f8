#include "rendering_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace vantaroks;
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

using Probed = Result<std::vector<GlDevice>>;

GlDevice const software_device { true, std::nullopt };
GlDevice hardware(char const* renderer) { return { false, renderer }; }

TEST(RenderingPath, TheGpuDrawsOnlyWhereTheGlIsRealUnlessForced)
{
    struct Case {
        char const* name;
        std::optional<RenderingPath> forced;
        bool software_gl_forced;
        Probed probed;
        RenderingPath expected;
        bool probe_asked;
    };
    Probed const intel = std::vector { software_device, hardware("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") };
    Case const cases[] = {
        { "SoftwareDeviceOnly", std::nullopt, false, std::vector { software_device }, RenderingPath::cpu, true },
        { "HardwareDevice", std::nullopt, false, intel, RenderingPath::gpu, true },
        // Radeon's renderer names the LLVM it compiles shaders with.
        { "HardwareDeviceNamingLlvm", std::nullopt, false,
            std::vector { hardware("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)") },
            RenderingPath::gpu, true },
        { "HardwareDeviceOfAnotherVendor", std::nullopt, false, std::vector { hardware("NVIDIA GeForce RTX 3060/PCIe/SSE2") },
            RenderingPath::gpu, true },
        // A virtual machine's adapter whose driver draws in software.
        { "DeviceWhoseGlIsLlvmpipe", std::nullopt, false,
            std::vector { software_device, hardware("llvmpipe (LLVM 15.0.6, 256 bits)") }, RenderingPath::cpu, true },
        { "DeviceWhoseGlIsSoftpipe", std::nullopt, false, std::vector { hardware("softpipe") }, RenderingPath::cpu, true },
        { "DeviceWhoseGlIsSwrast", std::nullopt, false, std::vector { hardware("Software Rasterizer") }, RenderingPath::cpu, true },
        { "SoftwareBeneathALayer", std::nullopt, false, std::vector { hardware("zink (llvmpipe (LLVM 15.0.6, 256 bits))") },
            RenderingPath::cpu, true },
        // A device EGL lists, but no driver makes a context on.
        { "DeviceWithoutContext", std::nullopt, false, std::vector { software_device, GlDevice { false, std::nullopt } },
            RenderingPath::cpu, true },
        { "NoDevice", std::nullopt, false, std::vector<GlDevice> {}, RenderingPath::cpu, true },
        { "EglMissing", std::nullopt, false, SystemError { 0, "libEGL.so.1 cannot be loaded" }, RenderingPath::cpu, true },
        { "HardwareButSoftwareGlForced", std::nullopt, true, intel, RenderingPath::cpu, false },
        { "ForcedGpuOnSoftware", RenderingPath::gpu, false, std::vector { software_device }, RenderingPath::gpu, false },
        { "ForcedCpuOnHardware", RenderingPath::cpu, false, intel, RenderingPath::cpu, false },
        { "ForcedGpuOverSoftwareGl", RenderingPath::gpu, true, intel, RenderingPath::gpu, false },
    };
    for (Case const& c : cases) {
        bool asked = false;
        auto const path = choose_rendering_path(c.forced, c.software_gl_forced, [&] {
            asked = true;
            return c.probed;
        });
        EXPECT_EQ(path, c.expected) << c.name;
        // A choice made by the user costs no probe at start.
        EXPECT_EQ(asked, c.probe_asked) << c.name;
    }
}

// This machine's own EGL. Without a render node, the only GL there is is a
// software one, and the probe must see it so.
TEST(RenderingPath, ThisMachinesGl)
{
    auto const devices = probe_gl_devices();
    ASSERT_TRUE(devices) << devices.error().describe();
    for (GlDevice const& device : *devices)
        std::cout << "EGL device: " << (device.software ? "software" : "not software") << ", renderer "
                  << device.renderer.value_or("(no context)") << '\n';

    bool render_node = false;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", error); !error && it != std::filesystem::directory_iterator(); it.increment(error))
        render_node = render_node || it->path().filename().string().starts_with("renderD");
    if (render_node)
        GTEST_SKIP() << "this machine has a render node: its GL may be real";
    EXPECT_EQ(choose_rendering_path(std::nullopt, false, probe_gl_devices), RenderingPath::cpu);
}

} // namespace
