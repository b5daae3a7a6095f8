/*
 * Checks how the choice between CPU and GPU rendering is made, from single switch values up to the
 * whole decision. The user's switches are weighed first, and the machine is asked only when none
 * of them settles the path. The machine's answer comes from its render nodes and their drivers,
 * with EGL asked at most once, for drivers whose name does not decide. The questions are passed as
 * callbacks, so the tests can check both the answer and whether the question was put at all.
 */
#include "rendering/rendering_path.h"

#include "linux/drm_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::linux_shell;
using vantaroks::testing_support::DrmFixture;
using vantaroks::testing_support::FixtureNode;

namespace {

TEST(RenderingPath, ForcedOnlyByTheTwoWords)
{
    struct Case {
        char const* name;
        char const* value;
        std::optional<RenderingPath> expected;
    };
    // The match is exact. Null, empty text, capitals and an unknown word give nullopt, which
    // forces nothing and leaves the decision to what comes next.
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

TEST(RenderingPath, MesasSoftwareSwitchReadAsMesaReadsIt)
{
    struct Case {
        char const* value;
        bool expected;
    };
    // Letter case does not matter, as "TRUE" and "Y" show, but the text is not trimmed: " 1" is
    // false although "1" is true. Other common ways to say yes, such as "on" or a nonzero "2",
    // count as false too.
    Case const cases[] = {
        { nullptr, false },
        { "1", true },
        { "true", true },
        { "TRUE", true },
        { "yes", true },
        { "Y", true },
        { "t", true },
        { "0", false },
        { "", false },
        { "false", false },
        { "no", false },
        { "2", false },
        { "on", false },
        { " 1", false },
    };
    for (Case const& c : cases)
        EXPECT_EQ(mesa_reads_as_true(c.value), c.expected) << (c.value ? c.value : "(unset)");
}

TEST(RenderingPath, TheUsersSwitchesDecideBeforeTheMachine)
{
    using enum CpuRenderingVariable;
    struct Case {
        char const* name;
        // Filled by position: the forcing word, the software GL switch, WebKit's own CPU switch,
        // and the switch that turns compositing off. A row stops after the last one it needs, so
        // reordering the members would change what the rows mean.
        UserSwitches switches;
        RenderingPath machine;
        // The second half says what must happen to WebKit's CPU variable: set it, unset it, or
        // leave it as the user has it.
        RenderingChoice expected;
        bool machine_asked;
    };
    // The forcing word beats WebKit's switch, which beats software GL. With software GL "1" and
    // WebKit's "0" the path is gpu, the variable is left alone and the machine is not asked.
    // Software GL "yes" alone gives cpu and has to set the variable, since nothing else would tell
    // WebKit. A forced gpu over WebKit's "1" has to unset it, or WebKit would still draw on the
    // CPU.
    Case const cases[] = {
        { "NoSwitchGpuMachine", {}, RenderingPath::gpu, { RenderingPath::gpu, left }, true },
        { "NoSwitchCpuMachine", {}, RenderingPath::cpu, { RenderingPath::cpu, set }, true },
        { "ForcedCpu", { "cpu" }, RenderingPath::gpu, { RenderingPath::cpu, set }, false },
        { "ForcedGpuTakesAwayWebKitsCpu", { "gpu", nullptr, "1" }, RenderingPath::cpu, { RenderingPath::gpu, unset }, false },
        { "ForcedCpuOverWebKitsGpu", { "cpu", nullptr, "0" }, RenderingPath::gpu, { RenderingPath::cpu, set }, false },
        { "UnknownWordLeavesItToTheMachine", { "auto" }, RenderingPath::gpu, { RenderingPath::gpu, left }, true },
        { "WebKitsCpuStands", { nullptr, nullptr, "1" }, RenderingPath::gpu, { RenderingPath::cpu, left }, false },
        { "WebKitsGpuStandsOverSoftwareGl", { nullptr, "1", "0" }, RenderingPath::cpu, { RenderingPath::gpu, left }, false },
        // WebKit reads anything but "0" as set, the empty value too.
        { "WebKitsEmptyCpuStands", { nullptr, nullptr, "" }, RenderingPath::gpu, { RenderingPath::cpu, left }, false },
        { "NoCompositingNoGl", { nullptr, nullptr, nullptr, "1" }, RenderingPath::gpu, { RenderingPath::cpu, left }, false },
        { "CompositingKept", { nullptr, nullptr, nullptr, "0" }, RenderingPath::gpu, { RenderingPath::gpu, left }, true },
        { "SoftwareGl", { nullptr, "yes" }, RenderingPath::gpu, { RenderingPath::cpu, set }, false },
        { "SoftwareGlOff", { nullptr, "0" }, RenderingPath::gpu, { RenderingPath::gpu, left }, true },
        { "SoftwareGlUnreadable", { nullptr, "please" }, RenderingPath::gpu, { RenderingPath::gpu, left }, true },
    };
    for (Case const& c : cases) {
        bool asked = false;
        // In each row that must not ask the machine, the machine's path is the opposite of the
        // expected one, so an answer wrongly taken from it fails the first check as well as the
        // second.
        auto const choice = choose_rendering_path(c.switches, [&] {
            asked = true;
            return c.machine;
        });
        EXPECT_EQ(choice, c.expected) << c.name;
        // A choice the user made costs no look at the machine.
        EXPECT_EQ(asked, c.machine_asked) << c.name;
    }
}

TEST(RenderingPath, TheMachinesPathFromItsRenderNodes)
{
    struct Case {
        char const* name;
        std::vector<FixtureNode> nodes;
        std::optional<Result<bool>> egl_answer; // none: EGL must not be asked
        RenderingPath expected;
    };
    // An error instead of a yes or no. The row that uses it expects cpu: a GL that cannot answer
    // counts as one that cannot draw.
    SystemError const hung { 0, "EGL was asked in a child process: the child did not answer in time" };
    // Nodes are taken in order until one gives gpu; a node that does not open is passed over,
    // whatever its driver. For a virtio_gpu node followed by amdgpu, EGL is asked for the first
    // and says false, the search goes on, and the second gives gpu by its driver alone. A plain
    // false in the EGL column is an answer, unlike nullopt, which means the question must not be
    // put.
    Case const cases[] = {
        { "NoRenderNode", {}, std::nullopt, RenderingPath::cpu },
        // A card node is never read: only render nodes are asked about.
        { "CardNodeOnly", { { "card0", "i915" } }, std::nullopt, RenderingPath::cpu },
        // A display adapter with a render node of its own is known to draw
        // nothing: no EGL asked.
        { "DisplayOnly", { { "card0", "simpledrm" }, { "renderD128", "simpledrm" } }, std::nullopt, RenderingPath::cpu },
        { "ServerDisplayOnly", { { "renderD128", "ast" } }, std::nullopt, RenderingPath::cpu },
        { "Intel", { { "card0", "i915" }, { "renderD128", "i915" } }, std::nullopt, RenderingPath::gpu },
        { "IntelXe", { { "renderD128", "xe" } }, std::nullopt, RenderingPath::gpu },
        { "Amd", { { "renderD128", "amdgpu" } }, std::nullopt, RenderingPath::gpu },
        { "Nouveau", { { "renderD128", "nouveau" } }, std::nullopt, RenderingPath::gpu },
        { "Nvidia", { { "renderD128", "nvidia" } }, std::nullopt, RenderingPath::gpu },
        { "HybridStopsAtTheFirst", { { "renderD128", "i915" }, { "renderD129", "nvidia" } }, std::nullopt, RenderingPath::gpu },
        { "GpuWhoseFileIsNotThere", { { "renderD128", "amdgpu", false } }, std::nullopt, RenderingPath::cpu },
        { "SecondGpuOpensWhereTheFirstDoesNot", { { "renderD128", "amdgpu", false }, { "renderD129", "i915" } }, std::nullopt, RenderingPath::gpu },
        { "VirtualGemHasNo3d", { { "renderD128", "vgem" } }, std::nullopt, RenderingPath::cpu },
        { "VirtualKmsHasNo3d", { { "renderD128", "vkms" } }, std::nullopt, RenderingPath::cpu },
        { "VirtioWith3d", { { "renderD128", "virtio_gpu" } }, true, RenderingPath::gpu },
        { "VirtioWithout3d", { { "renderD128", "virtio_gpu" } }, false, RenderingPath::cpu },
        { "VmwareWith3d", { { "renderD128", "vmwgfx" } }, true, RenderingPath::gpu },
        { "VirtioWhoseEglHangs", { { "renderD128", "virtio_gpu" } }, hung, RenderingPath::cpu },
        { "VirtioClosed", { { "renderD128", "virtio_gpu", false } }, std::nullopt, RenderingPath::cpu },
        { "UnknownDriverAsked", { { "renderD128", "a-driver-of-next-year" } }, true, RenderingPath::gpu },
        { "NoDriverBoundAsked", { { "renderD128", nullptr } }, false, RenderingPath::cpu },
        // The one answer of EGL serves every node it stands for.
        { "TwoVirtualAskedOnce", { { "renderD128", "virtio_gpu" }, { "renderD129", "vmwgfx" } }, false, RenderingPath::cpu },
        { "VirtualWithout3dThenGpu", { { "renderD128", "virtio_gpu" }, { "renderD129", "amdgpu" } }, false, RenderingPath::gpu },
        { "GpuFirstVirtualNotAsked", { { "renderD128", "i915" }, { "renderD129", "virtio_gpu" } }, std::nullopt, RenderingPath::gpu },
    };
    for (Case const& c : cases) {
        // A fixture for each row, so no node of an earlier row is found by a later one.
        DrmFixture const machine(c.nodes);
        int asked = 0;
        auto const path = machine_rendering_path(read_render_nodes(machine.drm_class(), machine.devices()), [&]() -> Result<bool> {
            ++asked;
            // Rows without an answer still need something to return. The error cannot pass for a
            // GPU, and the count below reports the call that should not have happened.
            return c.egl_answer.value_or(SystemError { 0, "EGL asked where it should not be" });
        });
        EXPECT_EQ(path, c.expected) << c.name;
        // Exactly one call, not at least one: two virtual nodes in a row share a single answer,
        // because each question may cost a child process and its time limit.
        EXPECT_EQ(asked, c.egl_answer ? 1 : 0) << c.name;
    }
}

TEST(RenderingPath, AFolderThatCannotBeReadTrustsNoGl)
{
    // EGL would answer yes here, so a gpu result would mean that the failed listing was ignored.
    auto const path = machine_rendering_path(SystemError { 13, "the render nodes cannot be listed" }, []() -> Result<bool> { return true; });
    EXPECT_EQ(path, RenderingPath::cpu);
}

} // namespace
