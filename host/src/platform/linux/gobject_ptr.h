#pragma once

// Owning handles for GLib and GObject references, so every reference the
// shell takes is dropped on every path, failures included.

#include <glib-object.h>

#include <memory>

namespace vantaroks::linux_shell {

struct GObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

struct GBytesUnref {
    void operator()(GBytes* bytes) const noexcept { g_bytes_unref(bytes); }
};

struct GErrorFree {
    void operator()(GError* error) const noexcept { g_error_free(error); }
};

struct GFree {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};

template<typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using GCharPtr = std::unique_ptr<gchar, GFree>;

} // namespace vantaroks::linux_shell
