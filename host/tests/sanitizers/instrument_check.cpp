// Two leaks made on purpose, each in a function of its own name, for the
// sanitizer run (scripts/test-sanitizers) to check its instrument before it
// trusts its silence: the leak checker must report both, its reports must
// name both functions (they cannot without a symbolizer), and a suppression
// line naming a function must hide its leak. The second leak is a GObject's:
// GLib 2.74 hands out instances from slabs of its own unless G_SLICE says
// always-malloc, and a leaked instance then goes unseen.

#include <glib-object.h>

#include <cstdlib>

namespace {

// What a leaked block is written through, so the compiler keeps the
// allocation; cleared again, so nothing points at the block by exit.
void* volatile last_block = nullptr;

[[gnu::noinline]] void vantaroks_leak_a_block()
{
    last_block = std::malloc(48);
    last_block = nullptr;
}

[[gnu::noinline]] void vantaroks_leak_a_gobject()
{
    last_block = g_object_new(G_TYPE_OBJECT, nullptr);
    last_block = nullptr;
}

} // namespace

int main()
{
    vantaroks_leak_a_block();
    vantaroks_leak_a_gobject();
    return EXIT_SUCCESS;
}
