#pragma once

// Where the core hands back what it has to tell a person (a file that was
// asked for and is missing, a process that failed), one line at a time.
// Not a C++ stream: on Windows the executable links the C++ library
// statically, and any stream brings in every locale facet with it, some
// three quarters of a megabyte for a few lines of text. A function and its
// target rather than a class to derive from: a sink is passed by value,
// and costs no virtual table.

#include <string>
#include <string_view>

namespace vantaroks {

class DiagnosticSink {
public:
    // Gets `target` and one line without its line feed.
    using Write = void (*)(void* target, std::string_view line);

    constexpr DiagnosticSink(Write write, void* target) : m_write(write), m_target(target) { }

    void line(std::string_view text) const { m_write(m_target, text); }

private:
    Write m_write;
    void* m_target;
};

// Keeps the lines, each ended by a line feed, for a caller that passes them
// on later (the probe) or checks them (tests, fuzz targets).
class CollectedDiagnostics {
public:
    [[nodiscard]] DiagnosticSink sink();
    [[nodiscard]] std::string const& text() const { return m_text; }

private:
    std::string m_text;
};

// The C runtime's standard error, one write per line so that lines from two
// threads do not interleave.
[[nodiscard]] DiagnosticSink standard_error();

} // namespace vantaroks
