// The executable's resources, read back from the built file: the icon group
// (the icon set's images, in order), the version block and the manifest, all
// under US English.

#include "suites.h"

#include "check.h"
#include "wide_text.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace vantaroks::windows_tests {
namespace {

// The primary language sits in the low ten bits and the sublanguage above them: 1 << 10 | 9 gives
// 1033, the number the check messages name.
constexpr WORD us_english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
static_assert(us_english == 1033);

using Bytes = std::vector<std::uint8_t>;

// The result is a view into the mapped module, not a copy, so it must not be used after
// FreeLibrary. A resource that is not found gives an empty span, which callers test by size.
std::span<std::uint8_t const> resource_bytes(HMODULE module, LPCWSTR type, WORD id)
{
    HRSRC const found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), us_english);
    if (!found)
        return {};
    HGLOBAL const loaded = LoadResource(module, found);
    auto const* bytes = static_cast<std::uint8_t const*>(LockResource(loaded));
    // LockResource only yields a pointer into the mapping; there is nothing to unlock or free.
    return { bytes, SizeofResource(module, found) };
}

// Reads `size` bytes (at most four) from `at`, lowest byte first. It checks no bounds: the caller
// makes sure that the bytes exist.
std::uint32_t little_endian(std::span<std::uint8_t const> bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    // Going from the highest byte down lets one shift do: the bytes 06 00 give 0 first, then 0 <<
    // 8 | 6 = 6.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The images of an .ico file, in the file's order.
std::vector<Bytes> icon_file_images(wchar_t const* path)
{
    // Text mode would turn CR LF pairs into LF and so change the image bytes.
    std::ifstream in(path, std::ios::binary);
    Bytes const file { std::istreambuf_iterator<char>(in), {} };
    std::vector<Bytes> images;
    // The header takes six bytes, with the image count in the last two. A file that cannot be
    // opened reads as empty and ends here too, and the comparison with the icon set then fails.
    if (file.size() < 6)
        return images;
    auto const count = little_endian(file, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Directory entries of 16 bytes follow the header, so the second starts at 6 + 16 = 22.
        std::size_t const entry = 6 + i * 16;
        auto const size = little_endian(file, entry + 8, 4);
        auto const offset = little_endian(file, entry + 12, 4);
        if (offset + size > file.size())
            break;
        images.emplace_back(file.begin() + offset, file.begin() + offset + size);
    }
    return images;
}

void check_icon_group(Checks& checks, HMODULE module, wchar_t const* icon_file)
{
    auto const group = resource_bytes(module, RT_GROUP_ICON, 32512);
    checks.expect(group.size() >= 6, "the icon group 32512 exists in language 1033");
    // The failure is already recorded; going on would read the count from bytes that do not exist.
    if (group.size() < 6)
        return;
    auto const count = little_endian(group, 4, 2);
    checks.expect_equal(count, 6u, "the icon group holds six images");

    std::vector<std::uint32_t> sizes;
    bool all_png_32_bit = true;
    bool same_as_icon_set = true;
    auto const expected_images = icon_file_images(icon_file);
    // A block cut short ends the loop instead of being read past its end: six entries need 6 + 6 *
    // 14 = 90 bytes. The list of sizes then comes out too short and fails its check.
    for (std::uint32_t i = 0; i < count && group.size() >= 6 + (i + 1) * 14; ++i) {
        // Two bytes shorter than an .ico entry, because it ends in a two-byte resource id where
        // the file has a four-byte offset.
        std::size_t const entry = 6 + i * 14; // GRPICONDIRENTRY
        auto const width = little_endian(group, entry, 1);
        // The width has a single byte, in which 256 does not fit; 0 stands for it.
        sizes.push_back(width == 0 ? 256 : width);
        all_png_32_bit = all_png_32_bit && little_endian(group, entry + 6, 2) == 32;
        auto const image = resource_bytes(module, RT_ICON, static_cast<WORD>(little_endian(group, entry + 12, 2)));
        static constexpr std::uint8_t png_signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        // The size is tested before memcmp, so an image that was not found fails the check without
        // its null pointer being read.
        all_png_32_bit = all_png_32_bit && image.size() > 8 && std::memcmp(image.data(), png_signature, 8) == 0;
        // Images are compared by position, so the right images in another order fail as well.
        same_as_icon_set = same_as_icon_set && i < expected_images.size()
            && Bytes(image.begin(), image.end()) == expected_images[i];
    }
    checks.expect_equal(sizes, std::vector<std::uint32_t> { 32, 16, 24, 48, 64, 256 },
        "the images in the order 32, 16, 24, 48, 64, 256");
    checks.expect(all_png_32_bit, "every image is a PNG of 32 bits per pixel");
    checks.expect(same_as_icon_set, "the images are icons/icon.ico's, byte for byte (its first is the window icon)");
}

// Looks the name up in the table for language 0000 and code page 04b0 (1200, Unicode). An absent
// string gives "(missing)", so that a failed comparison shows it.
std::string version_string(std::vector<std::uint8_t>& block, wchar_t const* name)
{
    std::wstring const path = std::wstring(L"\\StringFileInfo\\000004b0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return "(missing)";
    // The length counts the terminating null: "1.0.0" is reported as 6 and the view takes 5.
    return windows_shell::to_utf8(std::wstring_view(value, length > 0 ? length - 1 : 0));
}

void check_version(Checks& checks, HMODULE module, wchar_t const* executable)
{
    // The version functions below take no language, so the language is checked on the resource
    // itself.
    checks.expect(!resource_bytes(module, RT_VERSION, 1).empty(), "the version block 1 exists in language 1033");
    DWORD handle = 0;
    DWORD const size = GetFileVersionInfoSizeW(executable, &handle);
    std::vector<std::uint8_t> block(size);
    if (size == 0 || !GetFileVersionInfoW(executable, 0, size, block.data())) {
        checks.expect(false, "the version block reads");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    checks.expect(fixed != nullptr, "the fixed part reads");
    if (fixed) {
        // Each half packs two 16-bit numbers, the major one on top: 0x00010000 is 1.0, and a low
        // half of 0 adds .0.0.
        checks.expect(fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0
                && fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0,
            "file and product version 1.0.0.0");
        checks.expect_equal(fixed->dwFileType, static_cast<DWORD>(VFT_APP), "file type VFT_APP");
        checks.expect_equal(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32), "file OS VOS_NT_WINDOWS32");
        checks.expect_equal(fixed->dwFileFlags, static_cast<DWORD>(0), "no file flags");
    }
    struct Entry {
        wchar_t const* name;
        char const* expected;
    };
    Entry const entries[] = {
        { L"FileDescription", "Pallimorn Network node client" },
        { L"ProductName", "vantaroks" },
        { L"ProductVersion", "1.0.0" },
        { L"FileVersion", "1.0.0" },
    };
    for (auto const& entry : entries)
        checks.expect_equal(version_string(block, entry.name), std::string(entry.expected),
            "string table 000004b0: " + windows_shell::to_utf8(entry.name));
    checks.expect(version_string(block, L"LegalCopyright") != "(missing)", "string table 000004b0: LegalCopyright");

    WORD* translation = nullptr;
    VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length);
    // Each translation is a language and a code page of two bytes each, so a length of 4 means
    // exactly one.
    checks.expect(translation && length == 4 && translation[0] == 0x0000 && translation[1] == 0x04B0,
        "one translation: 0x0000, 0x04B0");
}

// The manifest is searched as text, not parsed: attributes must appear with exactly this spelling,
// quotes included.
void check_manifest(Checks& checks, HMODULE module)
{
    auto const bytes = resource_bytes(module, RT_MANIFEST, 1);
    std::string const text(bytes.begin(), bytes.end());
    checks.expect(!text.empty(), "the manifest 1 exists in language 1033");
    auto const has = [&](char const* part) { return text.find(part) != std::string::npos; };
    checks.expect(has("name=\"Microsoft.Windows.Common-Controls\"") && has("version=\"6.0.0.0\"")
            && has("processorArchitecture=\"*\"") && has("publicKeyToken=\"6595b64144ccf1df\"")
            && has("language=\"*\""),
        "the manifest depends on Common Controls 6.0.0.0");
    checks.expect(!has("dpiAware") && !has("dpiAwareness"), "the manifest declares no DPI awareness");
    checks.expect(!has("requestedExecutionLevel") && !has("trustInfo"), "the manifest declares no execution level");
    std::size_t dependencies = 0;
    // The closing tag has a slash after its bracket and does not match, so each element counts
    // once.
    for (auto at = text.find("<dependentAssembly"); at != std::string::npos; at = text.find("<dependentAssembly", at + 1))
        ++dependencies;
    checks.expect_equal(dependencies, std::size_t { 1 }, "the manifest has that one dependency only");
}

} // namespace

int run_resource_tests(wchar_t const* executable, wchar_t const* icon_file)
{
    Checks checks("resources");
    // Mapped as data, the executable runs no code and loads none of its imports.
    HMODULE const module = LoadLibraryExW(executable, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    checks.expect(module != nullptr, "the executable loads as a resource file");
    if (!module)
        return checks.finish();
    check_icon_group(checks, module, icon_file);
    check_version(checks, module, executable);
    check_manifest(checks, module);
    // Last, because the spans the checks work on point into this mapping.
    FreeLibrary(module);
    return checks.finish();
}

} // namespace vantaroks::windows_tests
