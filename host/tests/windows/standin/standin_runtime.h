#pragma once

// The stand-in runtime's objects (environment, controller, web view and the
// event arguments they hand out) and the steps a scenario drives them with.

#include "standin_support.h"

#include <string>

namespace standin {

// How the runtime answers the program's requests; set from the scenario
// before the entry point returns.
struct Answers {
    HRESULT environment = S_OK;
    HRESULT controller = S_OK;
    // The controller completes only after the window has been closed.
    bool controller_after_window_closed = false;
    HRESULT script = S_OK;
    // Only the interfaces the oldest runtimes offer.
    bool bare = false;
    // CreateWebResourceResponse refuses responses of this status.
    int refused_response_status = 0;
    std::wstring output_folder; // response bodies are written here
};

Answers& answers();

// A new environment with one reference, which the caller owns.
[[nodiscard]] ICoreWebView2Environment* create_environment();

// Called once, on the program's first Navigate: the scenario's steps start.
void when_first_navigated(std::function<void()> start);

// The steps. Each runs on the UI thread, raises the events a real runtime
// would, and logs what the program answered.
// NavigationStarting for the address last navigated to, and no more: the
// load is under way until serve_navigation or fail_navigation ends it.
void begin_navigation();
// NavigationStarting (unless begun), the request, ContentLoading and, if
// `finish`, NavigationCompleted with success.
void serve_navigation(bool finish);
void fail_navigation(COREWEBVIEW2_WEB_ERROR_STATUS status);
// NavigationStarting, then NavigationCompleted as cancelled before any
// content: what a reload by the user (F5) does to the load it replaces.
void cancel_navigation();
void show_source(std::string const& address);
void request(std::string const& address, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, std::string const& name,
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS source);
void post_message(std::string const& source, std::string const& text);
// A web message raised by the web view made before the current one.
void post_message_of_previous_view(std::string const& source, std::string const& text);
void post_message_at_close(std::string const& source, std::string const& text);
// NavigationStarting; one the program cancels completes at once as
// cancelled, as the runtime documents. False when cancelled.
bool start_navigation(std::string const& address, bool frame);
void request_new_window(std::string const& address);
void fail_process(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
// ProcessFailed raised by the web view made before the current one, as an
// event queued before the program let that view go arrives after it.
void fail_process_of_previous_view(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
void close_window();
void move_window();
[[nodiscard]] HWND parent_window();

} // namespace standin
