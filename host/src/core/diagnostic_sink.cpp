#include "diagnostic_sink.h"

#include <cstdio>

namespace vantaroks {

DiagnosticSink CollectedDiagnostics::sink()
{
    return { [](void* target, std::string_view text) {
                auto& lines = static_cast<CollectedDiagnostics*>(target)->m_text;
                lines += text;
                lines += '\n';
            },
        this };
}

DiagnosticSink standard_error()
{
    // One call, so the line goes out whole; standard error is unbuffered,
    // so it goes out when it happens.
    return { [](void*, std::string_view text) {
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
            },
        nullptr };
}

} // namespace vantaroks
