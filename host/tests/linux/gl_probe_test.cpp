#include "rendering/gl_probe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

using namespace vantaroks::linux_shell;
using namespace std::chrono_literals;

namespace {

TEST(GlProbe, SoftwareRenderersByName)
{
    struct Case {
        char const* renderer;
        bool expected;
    };
    Case const cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Software Rasterizer", true },
        { "zink (llvmpipe (LLVM 15.0.6, 256 bits))", true },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        // Radeon's renderer names the LLVM it compiles shaders with.
        { "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "NVIDIA GeForce RTX 3060/PCIe/SSE2", false },
    };
    for (Case const& c : cases)
        EXPECT_EQ(is_software_renderer(c.renderer), c.expected) << c.renderer;
}

// The question in a child, against stand-ins for libEGL.so.1: whatever the
// driver does, an answer or an error comes back, and no child is left.
TEST(GlProbe, AskedInAChildWhateverTheDriverDoes)
{
    struct Case {
        char const* name;
        char const* library;
        std::optional<bool> expected; // none: an error
    };
    Case const cases[] = {
        { "Hardware", STAND_IN_EGL_HARDWARE, true },
        { "SoftwareOnly", STAND_IN_EGL_SOFTWARE, false },
        { "HangsInInitialize", STAND_IN_EGL_HANGS, std::nullopt },
        { "CrashesInInitialize", STAND_IN_EGL_CRASHES, std::nullopt },
        { "NoSuchLibrary", "libEGL-of-nobody.so.1", std::nullopt },
    };
    for (Case const& c : cases) {
        auto const answer = has_hardware_renderer(c.library, 500ms);
        if (c.expected)
            EXPECT_TRUE(answer && *answer == *c.expected) << c.name << ": " << (answer ? "the other answer" : answer.error().describe());
        else
            EXPECT_FALSE(answer) << c.name;
        EXPECT_TRUE(::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD) << c.name << ": a child was left";
    }
}

// This machine's own EGL. Without a render node, the only GL there is is a
// software one, and the probe must see it so.
TEST(GlProbe, ThisMachinesEgl)
{
    auto const answer = has_hardware_renderer("libEGL.so.1", 5s);
    ASSERT_TRUE(answer) << answer.error().describe();
    std::cout << "this machine's EGL has " << (*answer ? "a" : "no") << " hardware renderer\n";
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", error); !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (it->path().filename().string().starts_with("renderD"))
            GTEST_SKIP() << "this machine has a render node: its GL may be real";
    EXPECT_FALSE(*answer);
}

} // namespace
