#pragma once

// What the built-in operations ask of the operating system, one interface
// each, so the dispatch runs the same over the real platform and over test
// doubles.

#include "result.h"

#include <span>
#include <string>
#include <string_view>

namespace vantaroks {

class ClipboardWriter {
public:
    virtual ~ClipboardWriter() = default;

    // UI thread only. Replaces the clipboard's whole content with `text`, an
    // empty text included. Returns false when the clipboard cannot be taken;
    // nothing is written then.
    virtual bool write_text(std::string_view text) = 0;
};

class Opener {
public:
    virtual ~Opener() = default;

    // The program names that `Shell.open`'s `with` may give: constants that
    // outlive every thread, as they have nothing to destroy at exit().
    [[nodiscard]] virtual std::span<std::string_view const> known_programs() const = 0;

    // Any thread. Hands `address`, exactly as given, to the system's default
    // handler, or to `program` (one of known_programs(); empty for the
    // default). Fails with the system's error when it refuses.
    [[nodiscard]] virtual Result<Unit> open(std::string_view address, std::string_view program) = 0;
};

} // namespace vantaroks
