// The registry binding against the real registry: values of every kind
// written to a key of the tests' own, read through read_machine_identifier, and
// the machine's real MachineGuid.

#include "suites.h"

#include "check.h"
#include "services/machine_id_source.h"
#include "services/machine_identifier.h"

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

namespace vantaroks::windows_tests {
namespace {

constexpr wchar_t test_key[] = L"SOFTWARE\\vantaroks-tests";
constexpr wchar_t machine_guid_key[] = L"SOFTWARE\\Microsoft\\Cryptography";

// The real binding, with the machine identifier's subkey read from the
// tests' key instead: every registry call still goes to Windows.
class TestKeyRegistry final : public registry::RegistryApi {
public:
    // Ignores the subkey it is asked for and opens the tests' key under the same root, with the
    // options and access unchanged. The cast works because wchar_t has 16 bits on Windows, like
    // char16_t.
    registry::Status open_key(registry::Key root, char16_t const*, std::uint32_t options, std::uint32_t access,
        registry::Key& opened) override
    {
        return m_real.open_key(root, reinterpret_cast<char16_t const*>(test_key), options, access, opened);
    }
    registry::Status query_value(registry::Key key, char16_t const* name, std::uint32_t& type,
        std::span<std::uint8_t> buffer, std::uint32_t& size) override
    {
        // Counted before the call is passed on, so failed queries count too.
        ++queries;
        return m_real.query_value(key, name, type, buffer, size);
    }
    registry::Status close_key(registry::Key key) override
    {
        ++closes;
        return m_real.close_key(key);
    }

    int queries = 0;
    int closes = 0;

private:
    windows_shell::Win32Registry m_real;
};

// Takes the string's full length, embedded and closing NULs included, at two bytes a character: 36
// characters and a NUL make 74 bytes. A terminator is stored only where a case adds one itself.
std::vector<BYTE> wide_bytes(std::wstring const& text)
{
    auto const* bytes = reinterpret_cast<BYTE const*>(text.data());
    return { bytes, bytes + text.size() * sizeof(wchar_t) };
}

struct ValueCase {
    char const* name;
    DWORD type;
    std::vector<BYTE> data; // empty with `missing`
    bool missing = false;
    std::string expected_text;
    // Any value but 0 makes the case expect a failure with this code, and expected_text is then
    // not looked at.
    std::uint32_t expected_error = 0;
    // One query is enough while the data fits the reader's first buffer. The long text, 1,501
    // characters with its NUL or 3,002 bytes, does not fit and takes a second.
    int expected_queries = 1;
};

std::vector<ValueCase> value_cases()
{
    std::wstring const guid = L"a1b2c3d4-e5f6-4789-abcd-ef0123456789";
    std::wstring const long_text(1500, L'x'); // 3,000 bytes with its NUL: past the first buffer
    DWORD const dword = 7;
    auto const* dword_bytes = reinterpret_cast<BYTE const*>(&dword);
    // The NULs are added as characters or as counted strings, because a wide literal turned into a
    // string ends at its first NUL. In the REG_MULTI_SZ case one NUL ends each string and another
    // ends the list; the expected text has a line break between the strings and none after the
    // last.
    return {
        { "REG_SZ of 36 characters and its NUL", REG_SZ, wide_bytes(guid + L'\0'), false,
            "a1b2c3d4-e5f6-4789-abcd-ef0123456789" },
        { "REG_SZ with white space around it and several NULs", REG_SZ,
            wide_bytes(L" \t\r\n" + guid + L"\n " + std::wstring(3, L'\0')), false,
            "a1b2c3d4-e5f6-4789-abcd-ef0123456789" },
        { "REG_EXPAND_SZ keeps %VAR% unexpanded", REG_EXPAND_SZ, wide_bytes(L"%SystemRoot%\\guid" + std::wstring(1, L'\0')),
            false, "%SystemRoot%\\guid" },
        { "REG_MULTI_SZ of two strings, one per line", REG_MULTI_SZ,
            wide_bytes(std::wstring(L"first") + L'\0' + L"second" + L'\0' + L'\0'), false, "first\nsecond" },
        { "REG_DWORD is no text: 222", REG_DWORD, { dword_bytes, dword_bytes + sizeof dword }, false, "", 222 },
        { "data over 2048 bytes is read whole after one more query", REG_SZ, wide_bytes(long_text + L'\0'), false,
            std::string(1500, 'x'), 0, 2 },
        { "a missing value: 2", REG_NONE, {}, true, "", 2 },
    };
}

void run_value_cases(Checks& checks)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, test_key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS) {
        checks.expect(false, "creating the test key");
        return;
    }
    for (auto const& value : value_cases()) {
        // Removes what the previous case wrote, so that the missing-value case really finds
        // nothing. The result is ignored because the first case may have nothing to delete.
        RegDeleteValueW(key, L"MachineGuid");
        if (!value.missing)
            RegSetValueExW(key, L"MachineGuid", 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));

        // A new registry for each case starts both counters at 0.
        TestKeyRegistry registry;
        auto const read = read_machine_identifier(registry);
        // A read that succeeds counts as code 0 here, which cannot equal the expected error, so an
        // unexpected success fails the check.
        if (value.expected_error != 0)
            checks.expect_equal(read ? 0u : read.error().code, value.expected_error, value.name);
        else
            checks.expect_equal(read ? *read : "error " + std::to_string(read.error().code), value.expected_text,
                value.name);
        checks.expect_equal(registry.queries, value.expected_queries, std::string(value.name) + ": queries");
        // Holds for the failing cases as well: the key was opened, so it must be closed once even
        // when the value is missing or of the wrong type.
        checks.expect_equal(registry.closes, 1, std::string(value.name) + ": the key is closed");
    }
    RegCloseKey(key);
    // Removes the key itself, so a run leaves nothing of its own in the registry.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, test_key);
}

// What Windows itself answers for the value, for comparison.
std::string machine_guid_as_windows_reads_it()
{
    wchar_t buffer[256] {};
    // The size goes in as bytes, not characters: 256 characters are 512 bytes.
    DWORD size = sizeof buffer;
    // The flag refuses every type but REG_SZ, and RegGetValueW makes sure that the string ends in
    // a NUL, which the loop below needs in order to stop.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, machine_guid_key, L"MachineGuid", RRF_RT_REG_SZ, nullptr, buffer, &size)
        != ERROR_SUCCESS)
        return {};
    std::string narrow;
    // Narrows character by character, which is right for ASCII alone; a GUID's digits and hyphens
    // are all ASCII.
    for (wchar_t const* at = buffer; *at; ++at)
        narrow += static_cast<char>(*at);
    return narrow;
}

void run_real_machine_guid(Checks& checks)
{
    windows_shell::Win32Registry registry;
    auto const read = read_machine_identifier(registry);
    checks.expect(read.has_value(), "the real MachineGuid reads", read ? "" : read.error().describe());
    // The failure is already recorded, and the checks below need a value to look at.
    if (!read)
        return;
    // Groups of 8, 4, 4, 4 and 12 digits with four hyphens make 36 characters. Upper and lower
    // case both match, and the comparison after it requires the case to be the one Windows
    // returns.
    std::regex const guid_shape("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    checks.expect(std::regex_match(*read, guid_shape), "the real MachineGuid is a GUID of 36 characters", *read);
    checks.expect_equal(*read, machine_guid_as_windows_reads_it(), "the real MachineGuid is the registry's value");
}

void run_missing_key(Checks& checks)
{
    // Uses the real binding directly, since TestKeyRegistry would replace the path with a key of
    // its own. The open is expected to fail, so there is no key to close.
    windows_shell::Win32Registry registry;
    registry::Key key = 0;
    auto const status = registry.open_key(registry::hkey_local_machine,
        reinterpret_cast<char16_t const*>(L"SOFTWARE\\vantaroks-tests-never-created"), 0, registry::key_read, key);
    checks.expect_equal(status, registry::error_file_not_found, "a missing subkey: 2 from the open");
}

} // namespace

int run_registry_tests()
{
    Checks checks("registry");
    run_real_machine_guid(checks);
    run_value_cases(checks);
    run_missing_key(checks);
    return checks.finish();
}

} // namespace vantaroks::windows_tests
