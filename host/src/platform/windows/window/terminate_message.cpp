// What the program says when an exception escapes and it must end.
//
// The C++ library's own handler for this names the exception's type in
// readable form, and for that alone the static link brings in the library's
// whole demangler (some 45 KB, a fifteenth of the executable). This one
// names the type as the compiler spells it, which says as much to whoever
// reads the report, and ends the program as the library's handler does.
// Defined here, the library's own definition is never linked in.

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

// The library calls the handler by this name; it is the library's to
// reserve, and replacing it is the point.
namespace __gnu_cxx { // NOLINT(bugprone-reserved-identifier,cert-dcl58-cpp)

[[noreturn]] void __verbose_terminate_handler() // NOLINT(bugprone-reserved-identifier)
{
    std::type_info const* const type = abi::__cxa_current_exception_type();
    if (type)
        std::fprintf(stderr, "terminate called after an exception of type %s escaped\n", type->name());
    else
        std::fputs("terminate called without an active exception\n", stderr);
    std::abort();
}

} // namespace __gnu_cxx
