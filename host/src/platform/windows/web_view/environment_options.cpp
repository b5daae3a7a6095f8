#include "web_view/environment_options.h"

#include "com_handler.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <utility>

namespace vantaroks::windows_shell {
namespace {

// The runtime release the SDK was built against (read from the SDK by the
// build); the loader refuses a runtime older than the one named here.
constexpr wchar_t target_browser_version[] = VANTAROKS_WEBVIEW2_TARGET_VERSION;

// The options hand their texts out as CoTaskMemAlloc copies, which the
// caller frees.
HRESULT copy_out(std::wstring const& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    auto const bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out)
        return E_OUTOFMEMORY;
    std::memcpy(*out, text.c_str(), bytes);
    return S_OK;
}

HRESULT copy_in(LPCWSTR value, std::wstring& text)
{
    text = value ? value : L"";
    return S_OK;
}

class EnvironmentOptions final
    : public ComObject<ICoreWebView2EnvironmentOptions, IID_ICoreWebView2EnvironmentOptions> {
public:
    EnvironmentOptions(std::wstring browser_arguments, std::wstring language)
        : m_browser_arguments(std::move(browser_arguments)), m_language(std::move(language))
    {
    }

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override
    {
        return copy_out(m_browser_arguments, value);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override
    {
        return copy_in(value, m_browser_arguments);
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return copy_out(m_language, value); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override { return copy_in(value, m_language); }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override
    {
        return copy_out(m_target_version, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override
    {
        return copy_in(value, m_target_version);
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override
    {
        if (!allow)
            return E_POINTER;
        *allow = m_single_sign_on;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override
    {
        m_single_sign_on = allow;
        return S_OK;
    }

private:
    std::wstring m_browser_arguments;
    std::wstring m_language;
    std::wstring m_target_version = target_browser_version;
    BOOL m_single_sign_on = FALSE;
};

// The loader reads the variable at each environment's creation and lets it
// replace the program's own arguments; the runtime's switches are matched
// without regard to case and with any of "--", "-" or "/" before them.
constexpr wchar_t additional_arguments_variable[] = L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS";

std::wstring environment_variable(wchar_t const* name)
{
    DWORD const size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    DWORD const length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

Result<Unit> check_loader_overrides()
{
    auto arguments = environment_variable(additional_arguments_variable);
    std::transform(arguments.begin(), arguments.end(), arguments.begin(),
        [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    if (arguments.find(L"remote-debugging") != std::wstring::npos)
        return SystemError { ERROR_ACCESS_DENIED,
            "the web view cannot be created: WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS asks for remote debugging, "
            "which would let other programs drive the page" };
    return Unit {};
}

ICoreWebView2EnvironmentOptions* make_environment_options(std::wstring browser_arguments, std::wstring language)
{
    return new EnvironmentOptions(std::move(browser_arguments), std::move(language));
}

} // namespace vantaroks::windows_shell
