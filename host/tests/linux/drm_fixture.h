#pragma once

// A folder standing for /sys/class/drm beside one standing for /dev/dri: each
// render node with its device's driver linked as the kernel links it, and
// its file in the device folder only where the case says it can be opened.

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantaroks::testing_support {

struct FixtureNode {
    char const* name;
    char const* driver; // nullptr: no driver bound
    bool has_file = true;
};

class DrmFixture {
public:
    explicit DrmFixture(std::vector<FixtureNode> const& nodes)
    {
        std::string name = (std::filesystem::temp_directory_path() / "vantaroks-drm-XXXXXX").string();
        m_root = ::mkdtemp(name.data());
        std::filesystem::create_directories(devices());
        std::filesystem::create_directories(drm_class());
        for (FixtureNode const& node : nodes) {
            // As in sysfs: the class lists links to the devices' own folders.
            auto const folder = m_root / "devices" / node.name;
            std::filesystem::create_directories(folder / "device");
            std::filesystem::create_directory_symlink(std::filesystem::path("../devices") / node.name, drm_class() / node.name);
            if (node.driver != nullptr) {
                std::filesystem::create_directories(m_root / "drivers" / node.driver);
                std::filesystem::create_directory_symlink(
                    std::filesystem::path("../../../drivers") / node.driver, folder / "device" / "driver");
            }
            if (node.has_file)
                std::ofstream(devices() / node.name).put('\0');
        }
    }
    DrmFixture(DrmFixture const&) = delete;
    DrmFixture& operator=(DrmFixture const&) = delete;
    ~DrmFixture() { std::filesystem::remove_all(m_root); }

    [[nodiscard]] std::filesystem::path drm_class() const { return m_root / "class-drm"; }
    [[nodiscard]] std::filesystem::path devices() const { return m_root / "dev-dri"; }

private:
    std::filesystem::path m_root;
};

} // namespace vantaroks::testing_support
