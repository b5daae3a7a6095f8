/*
 * Runs the machine identifier's reading against a fake registry, once over values it can return
 * and once over registry calls that fail. Each row loads the fake with a type, bytes or status
 * codes, calls the reader, then compares the result and the list of closed keys. Successful reads
 * must give cleaned UTF-8 text, and failures must carry the registry's own code. On both paths a
 * key that was opened has to be closed exactly once.
 */
#include "services/machine_identifier.h"

#include "case_name.h"
#include "expected_read.h"
#include "fake_registry.h"

#include <gtest/gtest.h>

#include <variant>

using namespace vantaroks;
using testing_support::expect_read;
using testing_support::ExpectedRead;
using testing_support::FakeRegistry;
using testing_support::utf16le;

namespace {

// The same identifier twice: in UTF-16, as the registry stores text, and in UTF-8, as the reader
// returns it.
constexpr char16_t const* guid16 = u"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
constexpr char const* guid = "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";

struct GuidCase {
    char const* name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    // Holds either the cleaned text or the registry code the read must fail with.
    ExpectedRead expected;
    int queries = 1;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(GuidCase const& c, std::ostream* out) { *out << c.name; }

// Makes the length odd, so the last byte is half of a UTF-16 unit: "ab" becomes five bytes, of
// which four are read.
std::vector<std::uint8_t> with_odd_byte(std::vector<std::uint8_t> bytes)
{
    bytes.push_back(0x41);
    return bytes;
}

std::u16string long_text()
{
    return std::u16string(1500, u'x'); // 3000 bytes: more than the first buffer
}

// Trailing NULs go first, then white space at both ends, each once. From blank, NUL, blank, NUL
// the last NUL is dropped, then the two blanks, and the NUL that was between them stays. In
// REG_MULTI_SZ the inner NULs become line feeds instead. Texts with NULs inside are built with an
// explicit length, since a plain literal would end at the first one.
GuidCase const guid_cases[] = {
    { "usual value", registry::reg_sz, utf16le(std::u16string(guid16) + u'\0'), guid },
    { "upper case kept", registry::reg_sz, utf16le(u"3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4"),
        "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4" },
    { "white space around", registry::reg_sz, utf16le(u" \t\r\n" + std::u16string(guid16) + std::u16string(u"\n \0", 3)), guid },
    { "every White_Space kind trimmed, zero-width space kept", registry::reg_sz,
        utf16le(u"\u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\u000B\u000Cx\u200B"
                u"\u3000"),
        "x\u200B" },
    { "white space inside kept", registry::reg_sz, utf16le(u" a b "), "a b" },
    { "several trailing NULs", registry::reg_sz, utf16le(std::u16string(guid16) + std::u16string(3, u'\0')), guid },
    { "NUL inside REG_SZ kept", registry::reg_sz, utf16le(std::u16string(u"a\0b\0", 4)), std::string("a\0b", 3) },
    { "REG_EXPAND_SZ unexpanded", registry::reg_expand_sz, utf16le(std::u16string(u"%SystemRoot%\\x\0", 15)),
        "%SystemRoot%\\x" },
    { "REG_MULTI_SZ of two strings", registry::reg_multi_sz, utf16le(std::u16string(u"one\0two\0\0", 9)),
        "one\ntwo" },
    { "empty value", registry::reg_sz, {}, "" },
    { "only blanks and NULs", registry::reg_sz, utf16le(std::u16string(u" \t \0\0", 5)), "" },
    { "NUL between blanks kept", registry::reg_sz, utf16le(std::u16string(u" \0 \0", 4)), std::string("\0", 1) },
    { "odd last byte ignored", registry::reg_sz, with_odd_byte(utf16le(u"ab")), "ab" },
    { "unpaired surrogates replaced", registry::reg_sz, utf16le(u"a\xD800"
                                                                u"b\xDC00"),
        "a\uFFFDb\uFFFD" },
    { "surrogate pair combined", registry::reg_sz, utf16le(u"\U0001F600"), "\U0001F600" },
    { "data over 2048 bytes in two queries", registry::reg_sz, utf16le(long_text()), std::string(1500, 'x'), 2 },
    { "REG_DWORD", registry::reg_dword, { 1, 0, 0, 0 }, registry::error_bad_file_type },
    { "REG_QWORD", registry::reg_qword, std::vector<std::uint8_t>(8), registry::error_bad_file_type },
    { "REG_BINARY", registry::reg_binary, utf16le(guid16), registry::error_bad_file_type },
    { "REG_NONE", registry::reg_none, {}, registry::error_bad_file_type },
};

class MachineGuidRead : public testing::TestWithParam<GuidCase> { };

TEST_P(MachineGuidRead, CleansTheValueAndClosesTheKey)
{
    FakeRegistry registry;
    registry.type = GetParam().type;
    registry.data = GetParam().data;

    Result<std::string> const read = read_machine_identifier(registry);

    expect_read(read, GetParam().expected);
    // Data that fits the first buffer takes one query; the 3000 byte row needs a second one with a
    // larger buffer.
    EXPECT_EQ(registry.queries, GetParam().queries);
    // Comparing the whole list also catches a key closed twice. This holds for the rows with a
    // refused type too, where the read fails after the key was opened.
    EXPECT_EQ(registry.closed_keys, std::vector<registry::Key> { FakeRegistry::opened_handle });
}

// The test body above runs only for the rows bound here, so a new row in the table needs no other
// change.
INSTANTIATE_TEST_SUITE_P(Values, MachineGuidRead, testing::ValuesIn(guid_cases), testing_support::CaseName {});

struct FailureCase {
    char const* name;
    registry::Status open_status;
    // With nullopt no failure is forced on the query, and the other fields decide its outcome.
    std::optional<registry::Status> query_status;
    bool has_value;
    registry::Status expected_code;
    bool key_was_opened;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(FailureCase const& c, std::ostream* out) { *out << c.name; }

// A missing subkey and a missing value give the same code, but only in the second case was a key
// opened, so only there must one be closed.
FailureCase const failure_cases[] = {
    { "subkey missing", registry::error_file_not_found, std::nullopt, true, registry::error_file_not_found, false },
    { "subkey not readable", registry::error_access_denied, std::nullopt, true, registry::error_access_denied, false },
    { "value missing", registry::error_success, std::nullopt, false, registry::error_file_not_found, true },
    { "query refused", registry::error_success, registry::error_access_denied, true, registry::error_access_denied,
        true },
};

class MachineGuidFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(MachineGuidFailure, KeepsTheRegistrysCodeAndClosesOnlyAnOpenedKey)
{
    FakeRegistry registry;
    registry.open_status = GetParam().open_status;
    registry.query_status = GetParam().query_status;
    registry.has_value = GetParam().has_value;

    Result<std::string> const read = read_machine_identifier(registry);

    // Stops the test here on an unexpected success, because there would be no error to read on the
    // next line.
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().code, GetParam().expected_code);
    // The predefined root is never closed; the subkey is, once opened.
    std::vector<registry::Key> const expected_closed = GetParam().key_was_opened
        ? std::vector<registry::Key> { FakeRegistry::opened_handle }
        : std::vector<registry::Key> {};
    EXPECT_EQ(registry.closed_keys, expected_closed);
}

INSTANTIATE_TEST_SUITE_P(Failures, MachineGuidFailure, testing::ValuesIn(failure_cases), testing_support::CaseName {});

} // namespace
