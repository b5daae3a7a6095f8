/*
 * Copies the application's settings into constants that own their text, so the view passed for the
 * origin need not outlive the call. Values go over unchanged except maximizable, which needs both
 * flags: a window with resizable false and maximizable true comes out as not maximizable.
 */
#include "bridge/operation_constants_from_settings.h"

namespace vantaroks {

OperationConstants operation_constants_from_settings(
    AppSettings const& settings, std::string_view private_origin, std::string shell_version)
{
    WindowSettings const& window = settings.window;
    return OperationConstants {
        .private_origin = std::string(private_origin),
        .window_label = window.label,
        .app_name = settings.product_name,
        .app_version = settings.version_text,
        .shell_version = std::move(shell_version),
        .window = WindowFacts {
            .title = window.title,
            .resizable = window.resizable,
            // A window of fixed size has nothing to maximize into.
            .maximizable = window.resizable && window.maximizable,
            .minimizable = window.minimizable,
            .closable = window.closable,
            .decorated = window.decorations,
        },
    };
}

} // namespace vantaroks
