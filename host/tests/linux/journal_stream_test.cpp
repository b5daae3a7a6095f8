/*
 * Checks the test for standard error being the systemd journal, which compares the device and
 * inode in JOURNAL_STREAM with those of the open file. The text comparison is tried alone on a
 * table; the whole check then runs with standard error redirected to a temporary file, whose
 * identity is put into the variable.
 */
#include "window/journal_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace vantaroks::linux_shell;

namespace {

TEST(JournalStream, NamesOnlyTheVeryFileInSystemdsForm)
{
    FileIdentity const file { 64769, 306630 };
    struct Case {
        char const* name;
        char const* value;
        bool names_it;
    };
    // The near misses would pass a lax number parser: 0xFD01 is 64769 in hexadecimal, and
    // 18446744073709616385 is 2^64 + 64769, which wraps round to 64769 in 64 bits.
    Case const cases[] = {
        { "SameDeviceAndInode", "64769:306630", true },
        { "OtherInode", "64769:306631", false },
        { "OtherDevice", "64768:306630", false },
        { "Swapped", "306630:64769", false },
        { "Empty", "", false },
        { "DeviceAlone", "64769", false },
        { "NoInode", "64769:", false },
        { "NoDevice", ":306630", false },
        { "TrailingText", "64769:306630x", false },
        { "ThirdField", "64769:306630:0", false },
        { "LeadingSpace", " 64769:306630", false },
        { "Signed", "+64769:306630", false },
        { "Hexadecimal", "0xFD01:306630", false },
        { "BeyondSixtyFourBits", "18446744073709616385:306630", false },
    };
    for (Case const& c : cases)
        EXPECT_EQ(journal_stream_names(c.value, file), c.names_it) << c.name;
}

// Standard error sent to a file of the test's own for one test, and back.
class StandardErrorInFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, since mkstemp puts the chosen name in place of the X's.
        char path[] = "/tmp/journal-stream-test.XXXXXX";
        m_file = mkstemp(path);
        ASSERT_GE(m_file, 0);
        // The file lives on without a name while a descriptor is open, so its identity stays valid
        // and nothing is left in /tmp.
        unlink(path);
        // Taken before dup2 below replaces standard error; without this copy the original could
        // not be put back.
        m_saved = dup(STDERR_FILENO);
        ASSERT_GE(m_saved, 0);
        ASSERT_EQ(dup2(m_file, STDERR_FILENO), STDERR_FILENO);
    }
    // Runs even when an assertion in SetUp failed. A descriptor still at -1 makes these calls fail
    // without touching standard error.
    void TearDown() override
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        close(m_file);
        unsetenv("JOURNAL_STREAM");
    }

    // "DEVICE:INODE" of the descriptor, as systemd writes it.
    static std::string identity_of(int descriptor)
    {
        struct stat opened { };
        // EXPECT rather than ASSERT, which returns without a value and so does not compile in a
        // function returning a string.
        EXPECT_EQ(fstat(descriptor, &opened), 0);
        return std::to_string(opened.st_dev) + ":" + std::to_string(opened.st_ino);
    }

    int m_file = -1;
    int m_saved = -1;
};

TEST_F(StandardErrorInFile, IsTheJournalOnlyWhenTheVariableNamesIt)
{
    // The test run may itself have been started by systemd with the variable set.
    unsetenv("JOURNAL_STREAM");
    EXPECT_FALSE(standard_error_is_journal()) << "no variable";

    // After dup2, m_file and standard error share one open file, so their device and inode agree.
    setenv("JOURNAL_STREAM", identity_of(m_file).c_str(), 1);
    EXPECT_TRUE(standard_error_is_journal()) << "the variable names standard error's file";

    // Inherited from a parent whose standard error was the journal, while
    // this one's was sent elsewhere.
    setenv("JOURNAL_STREAM", identity_of(m_saved).c_str(), 1);
    EXPECT_FALSE(standard_error_is_journal()) << "the variable names another stream";
}

} // namespace
