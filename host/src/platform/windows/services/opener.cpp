#include "services/opener.h"

#include "wide_text.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace vantaroks::windows_shell {
namespace {

// The shell's handlers may be COM objects, which need COM on the calling
// thread; DDE is left out, as the shell asks of its callers.
class ComForThisCall {
public:
    ComForThisCall() : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) { }
    ~ComForThisCall()
    {
        if (m_initialized)
            CoUninitialize();
    }
    ComForThisCall(ComForThisCall const&) = delete;
    ComForThisCall& operator=(ComForThisCall const&) = delete;

private:
    bool m_initialized;
};

} // namespace

std::span<std::string_view const> ShellExecuteOpener::known_programs() const { return {}; }

Result<Unit> ShellExecuteOpener::open(std::string_view address, std::string_view)
{
    // The shell takes a NUL-terminated string: an address with a NUL inside
    // would be cut short, and a different address would be opened than the
    // one the link scope admitted.
    if (address.find('\0') != std::string_view::npos)
        return SystemError { ERROR_INVALID_PARAMETER, "the address holds a NUL character" };

    ComForThisCall const com;
    auto const target = to_wide(address);
    auto const instance = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOW));
    if (instance <= 32)
        return SystemError { static_cast<std::uint32_t>(GetLastError()), "the system could not open the address" };
    return Unit {};
}

} // namespace vantaroks::windows_shell
