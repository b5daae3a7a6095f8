#include "web_view/private_origin_files.h"

#include "com_handler.h"
#include "com_ptr.h"
#include "hresult_error.h"
#include "requests/request_handler.h"
#include "wide_text.h"

#include <shlwapi.h>

namespace vantaroks::windows_shell {
namespace {

std::wstring header_block(Response const& response)
{
    std::string block;
    for (auto const& [name, value] : response.headers) {
        if (!block.empty())
            block += "\r\n";
        block += name + ": " + value;
    }
    return to_wide(block);
}

wchar_t const* reason_phrase(int status)
{
    switch (status) {
    case 200:
        return L"OK";
    case 404:
        return L"Not Found";
    default:
        return L"Internal Server Error";
    }
}

// "If put_Response is not called, the request will continue as normal":
// to the network. A request the handler's answer cannot be made for still
// gets one, a plain 500.
HRESULT answer_with_server_error(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args)
{
    ComPtr<ICoreWebView2WebResourceResponse> web_response;
    HRESULT const created
        = environment->CreateWebResourceResponse(nullptr, 500, reason_phrase(500), L"", &web_response);
    if (FAILED(created))
        return created;
    return args->put_Response(web_response.Get());
}

// The handler's answer, or an empty 404 when not even the start page can be
// produced: the request must still never go to a network.
HRESULT answer(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args,
    std::string const& origin, EmbeddedFiles const& files)
{
    ComPtr<ICoreWebView2WebResourceRequest> request;
    if (FAILED(args->get_Request(&request)))
        return answer_with_server_error(environment, args);
    LPWSTR raw_uri = nullptr;
    if (FAILED(request->get_Uri(&raw_uri)))
        return answer_with_server_error(environment, args);
    auto const address = to_utf8(take_co_string(raw_uri));

    auto handled = handle_request(address, origin, files, standard_error());
    Response response;
    if (handled)
        response = std::move(*handled);
    else
        response.status = 404;

    // The stream takes its own copy of the body.
    ComPtr<IStream> body;
    body.Attach(SHCreateMemStream(response.body.data(), static_cast<UINT>(response.body.size())));
    if (!body)
        return answer_with_server_error(environment, args);
    ComPtr<ICoreWebView2WebResourceResponse> web_response;
    HRESULT const created = environment->CreateWebResourceResponse(body.Get(), response.status,
        reason_phrase(response.status), header_block(response).c_str(), &web_response);
    if (FAILED(created))
        return answer_with_server_error(environment, args);
    return args->put_Response(web_response.Get());
}

} // namespace

Result<Unit> serve_private_origin(ICoreWebView2* web_view, ICoreWebView2Environment* environment,
    std::string origin, IsCurrentView is_current, EmbeddedFiles const& files)
{
    auto const filter = to_wide(origin + "/*");
    // Runtimes that can tell request sources apart otherwise hand the
    // filter only the document's own requests, not those of its workers.
    ComPtr<ICoreWebView2_22> sourced;
    HRESULT result = web_view->QueryInterface(IID_ICoreWebView2_22, reinterpret_cast<void**>(sourced.GetAddressOf()));
    if (SUCCEEDED(result))
        result = sourced->AddWebResourceRequestedFilterWithRequestSourceKinds(filter.c_str(),
            COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
    else
        result = web_view->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    if (FAILED(result))
        return hresult_error(result, "intercepting the private origin's requests");

    ComPtr<ICoreWebView2Environment> const keep_environment(environment);
    ComPtr<ICoreWebView2WebResourceRequestedEventHandler> handler;
    handler.Attach(make_handler<ICoreWebView2WebResourceRequestedEventHandler,
        IID_ICoreWebView2WebResourceRequestedEventHandler>(
        [keep_environment, origin = std::move(origin), is_current = std::move(is_current), &files](
            ICoreWebView2* sender, ICoreWebView2WebResourceRequestedEventArgs* args) {
            if (!is_current(sender))
                return S_OK;
            return answer(keep_environment.Get(), args, origin, files);
        }));
    EventRegistrationToken token {};
    result = web_view->add_WebResourceRequested(handler.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "answering the private origin's requests");
    return Unit {};
}

} // namespace vantaroks::windows_shell
