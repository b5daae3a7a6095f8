// A stand-in for libEGL.so.1, built four times, one for each way a machine's
// EGL can answer the rendering path's question (STAND_IN_EGL_ behaviour):
// HANGS or CRASHES in eglInitialize, as a broken GPU driver does; lists a
// device whose context renders in HARDWARE; or only SOFTWARE devices: Mesa's
// own, and a virtual machine's adapter whose context draws with llvmpipe.
// Written from the EGL specification's descriptions of these calls; only
// what the rendering path calls is here.

#define EGL_NO_X11
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Distinct addresses stand for the devices, displays and the context.
char software_device;
char adapter_device;
char display;
char context;

char const* client_extensions = "EGL_EXT_client_extensions EGL_EXT_device_base EGL_EXT_device_enumeration "
                                "EGL_EXT_device_query EGL_EXT_platform_base EGL_EXT_platform_device";
char const* display_extensions = "EGL_KHR_no_config_context EGL_KHR_surfaceless_context";

#if defined(STAND_IN_EGL_HARDWARE)
char const* adapter_renderer = "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)";
#else
char const* adapter_renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
#endif

GLubyte const* get_string(GLenum name)
{
    return name == GL_RENDERER ? reinterpret_cast<GLubyte const*>(adapter_renderer) : nullptr;
}

EGLBoolean query_devices(EGLint max_devices, EGLDeviceEXT* devices, EGLint* count)
{
    EGLDeviceEXT const all[] = { &software_device, &adapter_device };
    *count = 2;
    if (devices != nullptr) {
        *count = max_devices < 2 ? max_devices : 2;
        for (EGLint i = 0; i < *count; ++i)
            devices[i] = all[i];
    }
    return EGL_TRUE;
}

char const* query_device_string(EGLDeviceEXT device, EGLint name)
{
    if (name != EGL_EXTENSIONS)
        return nullptr;
    return device == &software_device ? "EGL_MESA_device_software" : "EGL_EXT_device_drm";
}

EGLDisplay get_platform_display(EGLenum platform, void* device, EGLint const*)
{
    return platform == EGL_PLATFORM_DEVICE_EXT && device != nullptr ? &display : EGL_NO_DISPLAY;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) char const* eglQueryString(EGLDisplay which, EGLint name)
{
    if (name != EGL_EXTENSIONS)
        return nullptr;
    return which == EGL_NO_DISPLAY ? client_extensions : display_extensions;
}

__attribute__((visibility("default"))) __eglMustCastToProperFunctionPointerType eglGetProcAddress(char const* name)
{
    using Function = __eglMustCastToProperFunctionPointerType;
    if (std::strcmp(name, "eglQueryDevicesEXT") == 0)
        return reinterpret_cast<Function>(query_devices);
    if (std::strcmp(name, "eglQueryDeviceStringEXT") == 0)
        return reinterpret_cast<Function>(query_device_string);
    if (std::strcmp(name, "eglGetPlatformDisplayEXT") == 0)
        return reinterpret_cast<Function>(get_platform_display);
    if (std::strcmp(name, "glGetString") == 0)
        return reinterpret_cast<Function>(get_string);
    return nullptr;
}

__attribute__((visibility("default"))) EGLBoolean eglInitialize(EGLDisplay, EGLint* major, EGLint* minor)
{
    // Said first, so a test sees that the question reached the driver.
#if defined(STAND_IN_EGL_HANGS)
    std::fputs("stand-in EGL: eglInitialize hangs\n", stderr);
    for (;;)
        ::pause();
#elif defined(STAND_IN_EGL_CRASHES)
    std::fputs("stand-in EGL: eglInitialize crashes\n", stderr);
    std::raise(SIGSEGV);
#endif
    *major = 1;
    *minor = 5;
    return EGL_TRUE;
}

__attribute__((visibility("default"))) EGLBoolean eglBindAPI(EGLenum api)
{
    return api == EGL_OPENGL_ES_API ? EGL_TRUE : EGL_FALSE;
}

__attribute__((visibility("default"))) EGLContext eglCreateContext(EGLDisplay, EGLConfig, EGLContext, EGLint const*)
{
    return &context;
}

__attribute__((visibility("default"))) EGLBoolean eglMakeCurrent(EGLDisplay, EGLSurface, EGLSurface, EGLContext)
{
    return EGL_TRUE;
}
}
