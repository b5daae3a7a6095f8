#include "rendering/render_nodes.h"

#include "linux/drm_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantaroks::linux_shell;
using vantaroks::testing_support::DrmFixture;

namespace {

// What a hybrid laptop inside a container shows: two GPUs, of which only
// the first's file was passed in, a display connector and a primary node
// beside the render nodes, listed out of order.
TEST(RenderNodes, ReadInOrderWithTheirDriversAndWhetherTheyOpen)
{
    DrmFixture const machine({
        { "renderD129", "nvidia", false },
        { "card0", "i915" },
        { "card0-eDP-1", nullptr },
        { "renderD128", "i915" },
        { "renderD130", nullptr },
    });
    auto const nodes = read_render_nodes(machine.drm_class(), machine.devices());
    ASSERT_TRUE(nodes) << nodes.error().describe();
    std::vector<std::string> seen;
    for (RenderNode const& node : *nodes)
        seen.push_back(node.name + " " + node.driver + (node.usable ? " usable" : " closed"));
    EXPECT_EQ(seen, (std::vector<std::string> { "renderD128 i915 usable", "renderD129 nvidia closed", "renderD130  usable" }));
}

TEST(RenderNodes, NoneWithoutTheFolder)
{
    DrmFixture const machine({});
    auto const nodes = read_render_nodes(machine.drm_class() / "absent", machine.devices());
    ASSERT_TRUE(nodes) << nodes.error().describe();
    EXPECT_TRUE(nodes->empty());
}

} // namespace
