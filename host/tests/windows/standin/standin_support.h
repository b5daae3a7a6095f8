#pragma once

// What every piece of the stand-in WebView2 runtime shares: the call log,
// the UI thread it answers on, and the COM plumbing over the SDK's C
// vtables. The stand-in exists only for the Windows tests: it lets them run
// the shipped program's web-view glue under Wine, where no runtime exists.

#ifndef CINTERFACE
#define CINTERFACE
#endif
#include <windows.h>

#include <objbase.h>

#include "WebView2.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <regex>
#include <string>
#include <utility>

namespace standin {

// --- The log: one line per call received ---------------------------------

void open_log(std::wstring const& path);
void log_line(std::string const& line);
// Whether a line of what was received (not a scenario step) matches.
[[nodiscard]] bool log_has_line(std::regex const& pattern);
// How many such lines there are.
[[nodiscard]] std::size_t log_count(std::regex const& pattern);

// Logs the call and checks that it arrived on the UI thread, as the real
// runtime requires of its callers.
void log_call(std::string const& line);

// --- The UI thread --------------------------------------------------------

// On the thread that called the runtime's entry point: from then on every
// callback is delivered there, from its message loop.
void start_ui_thread();
[[nodiscard]] bool on_ui_thread();
void later(std::function<void()> task);
void after(unsigned milliseconds, std::function<void()> task);

// --- Text -----------------------------------------------------------------

[[nodiscard]] std::string narrow(LPCWSTR text);
[[nodiscard]] std::wstring widen(std::string const& text);
// A CoTaskMemAlloc copy, which the caller frees, as the runtime hands out.
[[nodiscard]] LPWSTR co_string(std::string const& text);
[[nodiscard]] std::string hex(unsigned long value);
[[nodiscard]] std::string iid_text(REFIID iid);

// --- COM objects over the C vtables ---------------------------------------

// Every object begins with this. Objects are never freed: the stand-in lives
// for one test run, and a late call must find a live object to log.
struct Object {
    void const* vtable;
    char const* name;
    std::atomic<ULONG> references { 1 };
    IID const* const* interfaces; // null-terminated; IUnknown is implied
};

ULONG STDMETHODCALLTYPE add_ref(void* self);
ULONG STDMETHODCALLTYPE release(void* self);
HRESULT STDMETHODCALLTYPE query_interface(void* self, REFIID iid, void** out);

void report_unimplemented(char const* interface_name, std::size_t slot);

template<char const* Name, std::size_t Slot>
HRESULT STDMETHODCALLTYPE unimplemented(void*)
{
    report_unimplemented(Name, Slot);
    return E_NOTIMPL;
}

template<char const* Name, std::size_t... Slots>
void fill_unimplemented(void** slots, std::index_sequence<Slots...>)
{
    ((slots[Slots] = reinterpret_cast<void*>(&unimplemented<Name, Slots>)), ...);
}

// A vtable whose every slot reports itself as unimplemented (by its number,
// counted from QueryInterface as 0), with IUnknown's three filled in; the
// caller then sets the slots it implements.
template<typename Vtable, char const* Name>
Vtable unimplemented_vtable()
{
    Vtable table {};
    constexpr std::size_t count = sizeof(Vtable) / sizeof(void*);
    fill_unimplemented<Name>(reinterpret_cast<void**>(&table), std::make_index_sequence<count>());
    table.QueryInterface = reinterpret_cast<decltype(table.QueryInterface)>(&query_interface);
    table.AddRef = reinterpret_cast<decltype(table.AddRef)>(&add_ref);
    table.Release = reinterpret_cast<decltype(table.Release)>(&release);
    return table;
}

// Our object behind one of its interface pointers.
template<typename Concrete, typename Interface>
Concrete* self_of(Interface* pointer)
{
    return reinterpret_cast<Concrete*>(pointer);
}

} // namespace standin
