#pragma once

// The application's constant settings: its identity, its one window, the
// window icon, the restrictions on the page and where the page comes from.
// Built once at start, never read from disk, registry or command line.

#include "result.h"
#include "text/semantic_version.h"
#include "text/url.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks {

struct WindowSettings {
    std::string label;
    std::string start_page;
    std::string title;
    int inner_width = 0;  // logical pixels
    int inner_height = 0; // logical pixels
    bool centered = false;
    bool resizable = false;
    bool maximizable = false;
    bool minimizable = false;
    bool closable = false;
    bool fullscreen = false;
    bool maximized = false;
    bool visible = false;
    bool decorations = false;
    bool transparent = false;
    bool always_on_top = false;
    bool content_protected = false;
    bool skip_taskbar = false;
    bool focus = false;
    bool file_drop_enabled = false;
};

struct WindowIcon {
    static constexpr int width = 32;
    static constexpr int height = 32;
    std::span<std::uint8_t const> rgba; // width * height * 4 bytes, top row first
};

struct SecuritySettings {
    bool content_security_policy = false;
    bool freeze_prototype = false;
    bool global_script_interface = false;
};

struct AppSettings {
    std::string product_name;
    std::string version_text;
    SemanticVersion version;
    std::string identifier;
    std::vector<std::string> authors;
    std::string description;
    WindowSettings window;
    WindowIcon window_icon;
    SecuritySettings security;
    std::string frontend_dist;
    Url dev_server;
    std::vector<std::string> packaging_icons;
};

// Builds the settings from the program's constants; fails only if one of the
// fixed literals (version, development server address) does not parse.
[[nodiscard]] Result<AppSettings> build_app_settings();

// The product's name as people read it, for what is shown when the settings
// themselves could not be built (a notice that the start failed).
[[nodiscard]] std::string_view app_product_name();

} // namespace vantaroks
