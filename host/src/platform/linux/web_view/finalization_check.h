#pragma once

// Whether an object we made is finalized by the time its owner lets it go,
// checked in the build with the leak checker (scripts/test-sanitizers). The
// leak checker cannot see the web view: it passes over what the view's
// constructor allocates (web_view/construction.h), and with it everything
// that only the view reaches. A reference to the view kept by mistake would
// keep it, and its web process's connection, alive until exit unseen; this
// check reports it instead, through the sanitizers' own report (so the run
// that reads their reports fails), and on standard error. Other builds:
// nothing at all.

#include "web_view/construction.h"

#include <glib-object.h>

#ifdef VANTAROKS_LEAK_CHECKER
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <string>
#endif

namespace vantaroks::linux_shell {

#ifdef VANTAROKS_LEAK_CHECKER

class FinalizationCheck {
public:
    // `what` names the object in the report. Declare the check before the
    // object's owning handle, so that the handle is dropped first.
    FinalizationCheck(GObject* object, char const* what)
        : m_object(object), m_what(what)
    {
        // Not a weak reference: those fire when the object is disposed,
        // which destroying a widget does however many references remain.
        // An object's data goes only when it is finalized.
        g_object_set_data_full(object, data_key, this, on_finalized);
    }

    ~FinalizationCheck()
    {
        if (m_object == nullptr)
            return;
        // Unhooked, so that a later finalization calls nothing of ours.
        g_object_steal_data(m_object, data_key);
        std::string const report = std::string("vantaroks: ") + m_what + " was not finalized when its owner let it go: "
            + std::to_string(m_object->ref_count) + " reference(s) still held";
        __sanitizer_report_error_summary(report.c_str());
        std::fprintf(stderr, "%s\n", report.c_str());
    }

    FinalizationCheck(FinalizationCheck const&) = delete;
    FinalizationCheck& operator=(FinalizationCheck const&) = delete;

private:
    static constexpr char const* data_key = "vantaroks-finalization-check";

    static void on_finalized(gpointer self) { static_cast<FinalizationCheck*>(self)->m_object = nullptr; }

    GObject* m_object;
    char const* m_what;
};

#else

class FinalizationCheck {
public:
    FinalizationCheck(GObject* /*object*/, char const* /*what*/) { }
};

#endif

} // namespace vantaroks::linux_shell
