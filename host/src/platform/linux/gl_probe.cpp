/*
 * Asks EGL, loaded at run time, which devices it knows and which renderer answers on each one that
 * is not software. The entry points are first gathered into a table that is either complete or
 * replaced by an error, so the later steps call through it without null checks. The probe then
 * walks the device handles, nesting display, context and current binding for each hardware one and
 * undoing them in reverse order. Failing to load EGL or list devices ends the probe with an error;
 * a failure on one device only leaves that device without a renderer.
 */
#include "gl_probe.h"

// Only the types and constants: every entry point is looked up at run time.
#define EGL_NO_X11
// Must come before the EGL includes: with the prototypes off, a direct call to an EGL function
// does not compile, so no link-time dependency on libEGL can slip in.
#define EGL_EGL_PROTOTYPES 0
#define GL_GLES_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <string_view>

namespace vantaroks::linux_shell {
namespace {

// Compares whole space-separated names, since a plain substring search would also accept a longer
// name that starts the same. For "EGL_A_long EGL_B" and the name "EGL_A", the first word differs,
// 11 characters are dropped, "EGL_B" differs too, and the answer is false.
bool has_extension(char const* list, std::string_view name)
{
    // eglQueryString returns null when it fails, which counts here as having no extensions.
    if (list == nullptr)
        return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        auto const end = rest.find(' ');
        if (rest.substr(0, end) == name)
            return true;
        // The last name has no space after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed, and the loop would never end.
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
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLBINDAPIPROC bind_api = nullptr;
    PFNEGLCREATECONTEXTPROC create_context = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroy_context = nullptr;
    PFNEGLMAKECURRENTPROC make_current = nullptr;
    PFNEGLRELEASETHREADPROC release_thread = nullptr;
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

// For extension functions, which libEGL need not export as symbols. As in the overload above, the
// type of the field passed in selects the cast.
template<typename Function>
void look_up(PFNEGLGETPROCADDRESSPROC get_proc_address, char const* name, Function& function)
{
    function = reinterpret_cast<Function>(get_proc_address(name));
}

Result<Egl> load_egl()
{
    // Never closed: an EGL implementation may not unload cleanly (vendor
    // libraries, driver threads), and the web view uses it again at once.
    void* const library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return SystemError { 0, std::string("libEGL.so.1 cannot be loaded: ") + dlerror() };
    Egl egl;
    look_up(library, "eglQueryString", egl.query_string);
    look_up(library, "eglGetProcAddress", egl.get_proc_address);
    look_up(library, "eglInitialize", egl.initialize);
    look_up(library, "eglTerminate", egl.terminate);
    look_up(library, "eglBindAPI", egl.bind_api);
    look_up(library, "eglCreateContext", egl.create_context);
    look_up(library, "eglDestroyContext", egl.destroy_context);
    look_up(library, "eglMakeCurrent", egl.make_current);
    look_up(library, "eglReleaseThread", egl.release_thread);
    // A missing symbol leaves its field null, so one test after all the lookups covers them.
    if (!egl.query_string || !egl.get_proc_address || !egl.initialize || !egl.terminate || !egl.bind_api
        || !egl.create_context || !egl.destroy_context || !egl.make_current || !egl.release_thread)
        return SystemError { 0, "libEGL.so.1 lacks EGL 1.4's functions" };

    // The devices, and displays made on them, are client extensions.
    char const* const client_extensions = egl.query_string(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Tested before the lookups below because eglGetProcAddress may return a non-null pointer even
    // for a function the implementation does not support.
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
// surface or a configuration: nothing is drawn.
std::optional<std::string> context_renderer(Egl const& egl, EGLDisplay display)
{
    char const* const extensions = egl.query_string(display, EGL_EXTENSIONS);
    // The first extension allows a context to be current without a surface, the second allows
    // creating it without a configuration. The API is bound before the context is created, because
    // eglCreateContext makes one for the API bound to the thread.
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
        // Copied while the context is still current, as the text belongs to GL.
        if (text != nullptr)
            renderer = reinterpret_cast<char const*>(text);
        // Released before it is destroyed: EGL puts off destroying a context that is still
        // current.
        egl.make_current(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    egl.destroy_context(display, context);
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
    auto renderer = context_renderer(egl, display);
    // Reached whether or not a renderer was found, and only after the context on this display is
    // gone.
    egl.terminate(display);
    return renderer;
}

} // namespace

Result<std::vector<GlDevice>> probe_gl_devices()
{
    auto const egl = load_egl();
    if (!egl)
        return egl.error();
    EGLint count = 0;
    if (!egl->query_devices(0, nullptr, &count) || count < 0)
        return SystemError { 0, "EGL cannot list its devices" };
    std::vector<EGLDeviceEXT> handles(static_cast<std::size_t>(count));
    // Skipped for zero devices, because the call rejects an array size of 0 when it is to fill
    // one; the result is then an empty list, not an error.
    if (count > 0 && !egl->query_devices(count, handles.data(), &count))
        return SystemError { 0, "EGL cannot list its devices" };
    // The second call writes how many handles it filled in. If 3 were announced and 2 delivered,
    // the unfilled third is dropped here.
    handles.resize(static_cast<std::size_t>(count));

    std::vector<GlDevice> devices;
    for (EGLDeviceEXT const handle : handles) {
        GlDevice device;
        device.software = has_extension(egl->query_device_string(handle, EGL_EXTENSIONS), "EGL_MESA_device_software");
        if (!device.software)
            device.renderer = device_renderer(*egl, handle);
        devices.push_back(std::move(device));
    }
    // The thread's EGL state goes too, so the web view starts from none.
    egl->release_thread();
    return devices;
}

} // namespace vantaroks::linux_shell
