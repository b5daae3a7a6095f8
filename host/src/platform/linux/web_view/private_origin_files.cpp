/*
 * Answers requests for the private scheme from the embedded files. Registration ties a handler to
 * the context; for each request the handler asks handle_request for an answer and finishes the
 * request once, either with a response built from it or with a GLib error. The files travel as a
 * bare pointer, so they must outlive every request the context can still make.
 */
#include "web_view/private_origin_files.h"

#include "diagnostic_sink.h"
#include "gobject_ptr.h"
#include "requests/request_handler.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vantaroks::linux_shell {
namespace {

GQuark private_scheme_error_quark() { return g_quark_from_static_string("vantaroks-private-scheme"); }

// Hands the body to GLib without copying it: the bytes free the vector.
GBytesPtr bytes_taking(std::vector<std::uint8_t>&& body)
{
    // Moving the vector hands over its buffer, so the bytes stay where they are. The free function
    // gets the vector itself, not the data pointer, since the vector is what was allocated with
    // new.
    auto* owned = new std::vector<std::uint8_t>(std::move(body));
    return GBytesPtr { g_bytes_new_with_free_func(
        owned->data(), owned->size(),
        [](gpointer vector) { delete static_cast<std::vector<std::uint8_t>*>(vector); }, owned) };
}

void finish_with_failure(WebKitURISchemeRequest* request, SystemError const& failure)
{
    GErrorPtr const error { g_error_new_literal(private_scheme_error_quark(),
        static_cast<gint>(failure.code), failure.describe().c_str()) };
    webkit_uri_scheme_request_finish_error(request, error.get());
}

void finish_with_response(WebKitURISchemeRequest* request, Response&& answer)
{
    // Read before the next line moves the body out, after which its size would no longer be the
    // length to announce.
    auto const length = static_cast<gint64>(answer.body.size());
    auto const body = bytes_taking(std::move(answer.body));
    GObjectPtr<GInputStream> const stream { g_memory_input_stream_new_from_bytes(body.get()) };
    GObjectPtr<WebKitURISchemeResponse> const response { webkit_uri_scheme_response_new(stream.get(), length) };

    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
    // The response keeps its content type apart from the headers, so it is set here as well; when
    // the answer has none, it is left unset.
    if (auto const type = answer.header("Content-Type"); !type.empty())
        webkit_uri_scheme_response_set_content_type(response.get(), std::string(type).c_str());
    auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // Appending keeps a name that occurs twice as two headers, where replacing would keep only the
    // last.
    for (auto const& [name, value] : answer.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes the headers

    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void answer_private_request(WebKitURISchemeRequest* request, gpointer data)
{
    auto const& files = *static_cast<EmbeddedFiles const*>(data);
    auto answer = handle_request(webkit_uri_scheme_request_get_uri(request), linux_private_origin, files, standard_error());
    if (!answer) {
        finish_with_failure(request, answer.error());
        return;
    }
    finish_with_response(request, std::move(answer).value());
}

} // namespace

std::string private_start_address() { return std::string(linux_private_origin) + "/"; }

void register_private_scheme(WebKitWebContext* context, EmbeddedFiles const& files)
{
    std::string const scheme(private_scheme);
    // The const is cast away only to fit the user data parameter, and the handler puts it back.
    // The null destroy function leaves the files with their owner.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_private_request,
        const_cast<EmbeddedFiles*>(&files), nullptr);
    auto* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

} // namespace vantaroks::linux_shell
