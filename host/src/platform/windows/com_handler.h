#pragma once

// COM objects of our own for WebView2, and its completion and event
// handlers made from a callable. The SDK's own helper needs WRL, which MinGW lacks; this is the
// little of it the shell needs.

#include "web_view/webview2_sdk.h"

#include <atomic>
#include <functional>
#include <utility>

namespace vantaroks::windows_shell {

template<typename Method>
struct InvokeSignature;

template<typename Interface, typename... Args>
struct InvokeSignature<HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> {
    using Function = std::function<HRESULT(Args...)>;
};

// The reference counting and the one interface every object here offers.
template<typename Interface, IID const& interface_id>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID requested, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(requested, IID_IUnknown) || IsEqualIID(requested, interface_id)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG const left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> m_references { 1 };
};

template<typename Interface, IID const& interface_id, typename Function>
class ComHandler;

template<typename Interface, IID const& interface_id, typename... Args>
class ComHandler<Interface, interface_id, std::function<HRESULT(Args...)>> final
    : public ComObject<Interface, interface_id> {
public:
    explicit ComHandler(std::function<HRESULT(Args...)> function) : m_function(std::move(function)) { }

    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return m_function(args...); }

private:
    std::function<HRESULT(Args...)> m_function;
};

// A new handler with one reference, which the caller owns (a ComPtr's Attach
// takes it over).
template<typename Interface, IID const& interface_id, typename Callable>
Interface* make_handler(Callable&& callable)
{
    using Function = typename InvokeSignature<decltype(&Interface::Invoke)>::Function;
    return new ComHandler<Interface, interface_id, Function>(Function(std::forward<Callable>(callable)));
}

} // namespace vantaroks::windows_shell
