#pragma once

// Owning pointers to COM objects, and the texts COM hands out.

#include <windows.h>

#include <objbase.h>
#include <wrl/client.h>

#include <string>

namespace vantaroks::windows_shell {

using Microsoft::WRL::ComPtr;

// Takes over a CoTaskMemAlloc'd string (null gives an empty text).
[[nodiscard]] inline std::wstring take_co_string(LPWSTR text)
{
    std::wstring result = text ? text : L"";
    CoTaskMemFree(text);
    return result;
}

} // namespace vantaroks::windows_shell
