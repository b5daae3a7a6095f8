/*
 * Checks that a machine-id file can stand in for the Windows registry value MachineGuid. Most
 * cases write files into a temporary folder, put a MachineIdFile over their paths and read through
 * read_machine_identifier, as a caller would. Two further tests call the registry interface
 * directly, to pin the byte layout, the fresh read on each request and the errors for unknown
 * names.
 */
#include "services/machine_id_source.h"
#include "services/machine_identifier.h"

#include "case_name.h"
#include "expected_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

using namespace vantaroks;
using testing_support::expect_read;
using testing_support::ExpectedRead;
using vantaroks::linux_shell::MachineIdFile;

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, standing in for /etc and /var/lib/dbus.
class MachineIdFiles {
public:
    MachineIdFiles()
    {
        // mkdtemp overwrites the X's in this string, so it needs a buffer it may change.
        std::string name = (fs::temp_directory_path() / "vantaroks-machine-id-XXXXXX").string();
        m_folder = mkdtemp(name.data());
    }
    // Also removes a folder that set_up made in place of a file.
    ~MachineIdFiles() { fs::remove_all(m_folder); }

    [[nodiscard]] std::string etc() const { return (m_folder / "etc-machine-id").string(); }
    [[nodiscard]] std::string dbus() const { return (m_folder / "dbus-machine-id").string(); }

    static void write(std::string const& path, std::string const& content)
    {
        // The stream is a temporary that closes at the end of the statement, so the content is in
        // the file before the next read. Opening truncates, so a second write replaces the first.
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    fs::path m_folder;
};

enum class FileState {
    missing,
    // A folder exists but cannot be read as a file, even by root, whom permission bits would not
    // stop.
    a_folder,
};

struct FileSetup {
    std::variant<FileState, std::string> etc;
    std::variant<FileState, std::string> dbus;
};

struct MachineIdCase {
    char const* name;
    FileSetup files;
    // Either the text read or a registry error code.
    ExpectedRead expected;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(MachineIdCase const& c, std::ostream* out) { *out << c.name; }

// 32 hex digits are lowered and grouped 8-4-4-4-12; anything else comes back unchanged but for its
// line end, so 31 digits stay ungrouped. The second path is tried only when the first file is
// missing: an unreadable one ends the search with access denied although the dbus file is good.
MachineIdCase const machine_id_cases[] = {
    { "etc file", { "3d1219c7c4c5404aaa1f6d2a48adfda4\n", FileState::missing },
        "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4" },
    { "upper-case digits lowered", { "3D1219C7C4C5404AAA1F6D2A48ADFDA4", FileState::missing },
        "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4" },
    { "etc file preferred", { "3d1219c7c4c5404aaa1f6d2a48adfda4\n", "00000000000000000000000000000001\n" },
        "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4" },
    { "dbus file when etc is missing", { FileState::missing, "00000000000000000000000000000001\n" },
        "00000000-0000-0000-0000-000000000001" },
    { "malformed content as it stands", { "not an id\n", FileState::missing }, "not an id" },
    { "31 digits as they stand", { "3d1219c7c4c5404aaa1f6d2a48adfda\n", FileState::missing },
        "3d1219c7c4c5404aaa1f6d2a48adfda" },
    { "empty file", { "", FileState::missing }, "" },
    { "no file", { FileState::missing, FileState::missing }, registry::error_file_not_found },
    { "unreadable file", { FileState::a_folder, "00000000000000000000000000000001\n" }, registry::error_access_denied },
};

// For missing there is nothing to do, as the folder starts out empty.
void set_up(std::string const& path, std::variant<FileState, std::string> const& setup)
{
    if (auto const* content = std::get_if<std::string>(&setup))
        MachineIdFiles::write(path, *content);
    else if (std::get<FileState>(setup) == FileState::a_folder)
        fs::create_directory(path);
}

class MachineIdStandIn : public testing::TestWithParam<MachineIdCase> { };

TEST_P(MachineIdStandIn, ServesTheMachineIdAsTheWindowsMachineGuid)
{
    // Declared before the registry, so the folder outlasts the object that reads from it.
    MachineIdFiles files;
    set_up(files.etc(), GetParam().files.etc);
    set_up(files.dbus(), GetParam().files.dbus);
    MachineIdFile registry({ files.etc(), files.dbus() });

    Result<std::string> const read = read_machine_identifier(registry);

    expect_read(read, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, MachineIdStandIn, testing::ValuesIn(machine_id_cases), testing_support::CaseName {});

TEST(MachineIdStandIn, ValueIsUtf16WithItsTerminatingNulAndReadAfreshEachTime)
{
    MachineIdFiles files;
    // Built before the file exists: the content must not be read at construction.
    MachineIdFile registry({ files.etc() });
    MachineIdFiles::write(files.etc(), "3d1219c7c4c5404aaa1f6d2a48adfda4\n");

    registry::Key key = 0;
    ASSERT_EQ(registry.open_key(registry::hkey_local_machine, u"SOFTWARE\\Microsoft\\Cryptography", 0,
                  registry::key_read, key),
        registry::error_success);
    std::vector<std::uint8_t> buffer(2048);
    std::uint32_t type = 0;
    // Carries the buffer's capacity in and the number of bytes written out.
    auto size = static_cast<std::uint32_t>(buffer.size());
    ASSERT_EQ(registry.query_value(key, u"MachineGuid", type, buffer, size), registry::error_success);
    EXPECT_EQ(type, registry::reg_sz);
    ASSERT_EQ(size, 74u); // 36 characters and a NUL, two bytes each
    // Low byte first: the digit 3 is the bytes 0x33 and 0.
    EXPECT_EQ(buffer[0], '3');
    EXPECT_EQ(buffer[1], 0);
    // The 36 characters fill bytes 0 to 71, so these two are the NUL.
    EXPECT_EQ(buffer[72], 0);
    EXPECT_EQ(buffer[73], 0);

    // Same registry object, new content: a value kept from the first query would show here.
    MachineIdFiles::write(files.etc(), "00000000000000000000000000000002\n");
    EXPECT_EQ(read_machine_identifier(registry).value(), "00000000-0000-0000-0000-000000000002");
}

TEST(MachineIdStandIn, OtherKeysAndValuesDoNotExist)
{
    // With no paths at all, opening the Cryptography key still succeeds, so opening does not
    // depend on a file.
    MachineIdFile registry(std::vector<std::string> {});
    registry::Key key = 0;
    EXPECT_EQ(registry.open_key(registry::hkey_local_machine, u"SOFTWARE\\Other", 0, registry::key_read, key),
        registry::error_file_not_found);
    ASSERT_EQ(registry.open_key(registry::hkey_local_machine, u"SOFTWARE\\Microsoft\\Cryptography", 0,
                  registry::key_read, key),
        registry::error_success);
    std::vector<std::uint8_t> buffer(16);
    std::uint32_t type = 0;
    std::uint32_t size = 16;
    // An unknown value name gives the same error as a missing file.
    EXPECT_EQ(registry.query_value(key, u"Other", type, buffer, size), registry::error_file_not_found);
}

} // namespace
