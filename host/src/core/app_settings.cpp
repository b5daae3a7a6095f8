#include "app_settings.h"

#include "window/window_icon_pixels.h"

namespace vantaroks {
namespace {

constexpr std::string_view product_name = "vantaroks";
constexpr std::string_view version_text = "1.0.0";
// Held so that a development set-up can find the front end's dev server; the
// program itself always serves the embedded files and never contacts it.
constexpr std::string_view dev_server_address = "http://localhost:1420/";

WindowSettings main_window()
{
    WindowSettings window;
    window.label = "main";
    window.start_page = "index.html";
    window.title = std::string(product_name);
    window.inner_width = 470;
    window.inner_height = 730;
    window.centered = false;
    window.resizable = false;
    // Without effect while the window is not resizable: the system gives a
    // maximize box only to a window that is both.
    window.maximizable = true;
    window.minimizable = true;
    window.closable = true;
    window.fullscreen = false;
    window.maximized = false;
    window.visible = true;
    window.decorations = true;
    window.transparent = false;
    window.always_on_top = false;
    window.content_protected = false;
    window.skip_taskbar = false;
    window.focus = true;
    window.file_drop_enabled = true;
    return window;
}

} // namespace

Result<AppSettings> build_app_settings()
{
    auto version = parse_semantic_version(version_text);
    if (!version)
        return version.error();
    auto dev_server = parse_url(dev_server_address);
    if (!dev_server)
        return dev_server.error();

    AppSettings settings;
    settings.product_name = std::string(product_name);
    settings.version_text = std::string(version_text);
    settings.version = std::move(version.value());
    settings.identifier = "com.vantarok.net";
    settings.authors = { "you" };
    settings.description = "Desktop node client of the Pallimorn Network";
    settings.window = main_window();
    settings.window_icon = WindowIcon { window_icon_pixels() };
    // The page gets no policy, keeps its prototypes writable and reaches the
    // host only through its own bridge script.
    settings.security = SecuritySettings {
        .content_security_policy = false,
        .freeze_prototype = false,
        .global_script_interface = false,
    };
    settings.frontend_dist = "../dist";
    settings.dev_server = std::move(dev_server.value());
    settings.packaging_icons = {
        "icons/32x32.png",
        "icons/128x128.png",
        "icons/128x128@2x.png",
        "icons/icon.icns",
        "icons/icon.ico",
    };
    return settings;
}

std::string_view app_product_name() { return product_name; }

} // namespace vantaroks
