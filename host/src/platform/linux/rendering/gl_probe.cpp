#include "rendering/gl_probe.h"

#include "rendering/child_answer.h"

// Only the types and constants: every entry point is looked up at run time.
#define EGL_NO_X11
#define EGL_EGL_PROTOTYPES 0
#define GL_GLES_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {
namespace {

// Mesa's software renderers as GL_RENDERER names them ("llvmpipe (LLVM 15.0.6,
// 256 bits)", "softpipe", "Software Rasterizer"), also beneath a layer such
// as zink ("zink (llvmpipe ...)"). Compared in lower case.
constexpr std::string_view software_renderers[] = { "llvmpipe", "softpipe", "swrast", "software rasterizer" };

bool has_extension(char const* list, std::string_view name)
{
    if (list == nullptr)
        return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        auto const end = rest.find(' ');
        if (rest.substr(0, end) == name)
            return true;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

struct Egl {
    PFNEGLQUERYSTRINGPROC query_string = nullptr;
    PFNEGLGETPROCADDRESSPROC get_proc_address = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bind_api = nullptr;
    PFNEGLCREATECONTEXTPROC create_context = nullptr;
    PFNEGLMAKECURRENTPROC make_current = nullptr;
    PFNEGLQUERYDEVICESEXTPROC query_devices = nullptr;
    PFNEGLQUERYDEVICESTRINGEXTPROC query_device_string = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC get_platform_display = nullptr;
};

template<typename Function>
void look_up(void* library, char const* name, Function& function)
{
    // dlsym hands functions out as object pointers: POSIX requires the
    // conversion back to work.
    function = reinterpret_cast<Function>(dlsym(library, name));
}

template<typename Function>
void look_up(PFNEGLGETPROCADDRESSPROC get_proc_address, char const* name, Function& function)
{
    function = reinterpret_cast<Function>(get_proc_address(name));
}

Result<Egl> load_egl(char const* egl_library)
{
    // Never closed: the child that loads it ends at once.
    void* const library = dlopen(egl_library, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return SystemError { 0, std::string(egl_library) + " cannot be loaded: " + dlerror() };
    Egl egl;
    look_up(library, "eglQueryString", egl.query_string);
    look_up(library, "eglGetProcAddress", egl.get_proc_address);
    look_up(library, "eglInitialize", egl.initialize);
    look_up(library, "eglBindAPI", egl.bind_api);
    look_up(library, "eglCreateContext", egl.create_context);
    look_up(library, "eglMakeCurrent", egl.make_current);
    if (!egl.query_string || !egl.get_proc_address || !egl.initialize || !egl.bind_api || !egl.create_context
        || !egl.make_current)
        return SystemError { 0, std::string(egl_library) + " lacks EGL 1.4's functions" };

    // The devices, and displays made on them, are client extensions.
    char const* const client_extensions = egl.query_string(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!has_extension(client_extensions, "EGL_EXT_device_enumeration")
        || !has_extension(client_extensions, "EGL_EXT_platform_device"))
        return SystemError { 0, "EGL cannot list its devices" };
    look_up(egl.get_proc_address, "eglQueryDevicesEXT", egl.query_devices);
    look_up(egl.get_proc_address, "eglQueryDeviceStringEXT", egl.query_device_string);
    look_up(egl.get_proc_address, "eglGetPlatformDisplayEXT", egl.get_platform_display);
    if (!egl.query_devices || !egl.query_device_string || !egl.get_platform_display)
        return SystemError { 0, "EGL cannot list its devices" };
    return egl;
}

// The renderer of an OpenGL ES context made on the device, without a
// surface or a configuration: nothing is drawn. Nothing is destroyed or
// terminated either: the child ends as soon as it knows, and a driver's
// teardown is not worth waiting on.
std::optional<std::string> context_renderer(Egl const& egl, EGLDisplay display)
{
    char const* const extensions = egl.query_string(display, EGL_EXTENSIONS);
    if (!has_extension(extensions, "EGL_KHR_surfaceless_context")
        || !has_extension(extensions, "EGL_KHR_no_config_context") || !egl.bind_api(EGL_OPENGL_ES_API))
        return std::nullopt;
    EGLint const attributes[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    EGLContext const context = egl.create_context(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return std::nullopt;
    std::optional<std::string> renderer;
    if (egl.make_current(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        PFNGLGETSTRINGPROC get_string = nullptr;
        look_up(egl.get_proc_address, "glGetString", get_string);
        GLubyte const* const text = get_string ? get_string(GL_RENDERER) : nullptr;
        if (text != nullptr)
            renderer = reinterpret_cast<char const*>(text);
    }
    return renderer;
}

std::optional<std::string> device_renderer(Egl const& egl, EGLDeviceEXT device)
{
    EGLDisplay const display = egl.get_platform_display(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    if (display == EGL_NO_DISPLAY)
        return std::nullopt;
    EGLint major = 0;
    EGLint minor = 0;
    if (!egl.initialize(display, &major, &minor))
        return std::nullopt;
    return context_renderer(egl, display);
}

bool is_hardware_device(Egl const& egl, EGLDeviceEXT device)
{
    // EGL names its own software renderer as such: no context is needed.
    if (has_extension(egl.query_device_string(device, EGL_EXTENSIONS), "EGL_MESA_device_software"))
        return false;
    auto const renderer = device_renderer(egl, device);
    return renderer && !is_software_renderer(*renderer);
}

// In this process, so only ever in the child.
Result<bool> has_hardware_renderer_here(char const* egl_library)
{
    auto const egl = load_egl(egl_library);
    if (!egl)
        return egl.error();
    EGLint count = 0;
    if (!egl->query_devices(0, nullptr, &count) || count < 0)
        return SystemError { 0, "EGL cannot list its devices" };
    std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count));
    if (count > 0 && !egl->query_devices(count, devices.data(), &count))
        return SystemError { 0, "EGL cannot list its devices" };
    devices.resize(static_cast<std::size_t>(count));
    // The first hardware renderer answers: a second GPU's driver is not
    // loaded for nothing.
    return std::ranges::any_of(devices, [&](EGLDeviceEXT device) { return is_hardware_device(*egl, device); });
}

// The child's one-byte answer.
constexpr char answer_hardware = 'h';
constexpr char answer_software = 's';
constexpr char answer_no_egl = 'e';

} // namespace

bool is_software_renderer(std::string_view renderer)
{
    std::string lower(renderer);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(
        software_renderers, [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

Result<bool> has_hardware_renderer(char const* egl_library, std::chrono::milliseconds deadline)
{
    auto const answer = answer_from_child(
        [&] {
            auto const found = has_hardware_renderer_here(egl_library);
            if (!found)
                return answer_no_egl;
            return *found ? answer_hardware : answer_software;
        },
        deadline);
    if (!answer)
        return SystemError { answer.error().code, "EGL was asked in a child process: " + answer.error().context };
    switch (*answer) {
    case answer_hardware: return true;
    case answer_software: return false;
    case answer_no_egl: return SystemError { 0, std::string(egl_library) + " cannot be loaded, or cannot list its devices" };
    default: return SystemError { 0, "EGL was asked in a child process, which answered nonsense" };
    }
}

} // namespace vantaroks::linux_shell
