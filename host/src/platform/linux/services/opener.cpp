#include "services/opener.h"

#include "gobject_ptr.h"
#include "web_view/own_environment.h"

#include <gio/gio.h>

#include <array>

namespace vantaroks::linux_shell {
namespace {

// Nothing to destroy: a worker thread may still be opening an address, and
// reading this, while exit() runs the destructors of statics.
constexpr std::array<std::string_view, 2> opener_programs { "xdg-open", "gio" };

} // namespace

std::span<std::string_view const> GioOpener::known_programs() const { return opener_programs; }

Result<Unit> GioOpener::open(std::string_view address, std::string_view)
{
    // GIO takes a C string: an address with a NUL inside it would be cut
    // short, and the page would have a different address opened than the
    // one the link scope admitted.
    if (address.find('\0') != std::string_view::npos)
        return SystemError { 0, "the address holds a NUL character" };
    std::string const uri(address);
    // The handler is the user's program: it gets the user's environment, not
    // what the client set for its web view.
    auto const context = user_launch_context(own_variables().user_values());
    GError* raw_error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), context.get(), &raw_error))
        return Unit {};
    GErrorPtr const error(raw_error);
    if (!error)
        return SystemError { 0, "the system gave no reason" };
    return SystemError { static_cast<std::uint32_t>(error->code),
        std::string(g_quark_to_string(error->domain)) + ": " + error->message };
}

} // namespace vantaroks::linux_shell
