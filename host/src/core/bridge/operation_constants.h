#pragma once

// The constants the built-in operations answer with and check against, taken
// from the application's settings when the window is set up.

#include <string>

namespace vantaroks {

// The read-only window queries that the page may make. They are answered
// from the window's fixed settings: the operations that would change them
// are refused.
struct WindowFacts {
    std::string title;
    bool resizable = false;
    bool maximizable = false;
    bool minimizable = false;
    bool closable = false;
    bool decorated = false;
};

struct OperationConstants {
    std::string private_origin; // scheme and host, no trailing "/"
    std::string window_label;   // named in the refusal of a foreign page
    std::string app_name;
    std::string app_version;
    std::string shell_version; // the web-view engine behind the window shell
    WindowFacts window;
};

} // namespace vantaroks
