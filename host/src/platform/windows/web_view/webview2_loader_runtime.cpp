// The few pieces of Microsoft's C++ runtime that the WebView2 SDK's static
// loader (built with MSVC) calls and MinGW's runtime lacks. With them the
// loader links into the executable, which stays one file. Each follows the
// contract that MSVC's generated code relies on.

#include <windows.h>

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>

// --- Stack buffer checks (/GS) -------------------------------------------------

extern "C" {

// Compared with the copy a function saved on entry: a mismatch means the
// stack was overwritten. MSVC's default value, replaced at start-up below.
std::uintptr_t __security_cookie = 0x00002B992DDFA232ull;

void __security_check_cookie(std::uintptr_t cookie)
{
    if (cookie != __security_cookie)
        TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
}

} // extern "C"

namespace {

// As MSVC's runtime does before any of its code runs: a cookie that differs
// from run to run, so an overflow cannot forge it. Runs among the first
// static constructors, before main and so before the loader is called.
__attribute__((constructor(101))) void randomise_security_cookie()
{
    LARGE_INTEGER counter {};
    QueryPerformanceCounter(&counter);
    FILETIME time {};
    GetSystemTimeAsFileTime(&time);
    std::uintptr_t cookie = static_cast<std::uintptr_t>(counter.QuadPart) << 32;
    cookie ^= counter.QuadPart;
    cookie ^= (static_cast<std::uintptr_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    cookie ^= GetCurrentProcessId();
    cookie ^= static_cast<std::uintptr_t>(GetCurrentThreadId()) << 16;
    cookie ^= reinterpret_cast<std::uintptr_t>(&cookie);
    // The top 16 bits stay clear, as in MSVC's cookies, and the default
    // value is never kept.
    cookie &= 0x0000FFFFFFFFFFFFull;
    if (cookie == 0x00002B992DDFA232ull || cookie == 0)
        cookie = 0x00002B992DDFA233ull;
    __security_cookie = cookie;
}

} // namespace

// --- Control Flow Guard (/guard:cf) --------------------------------------------

// An indirect call goes through this pointer with its target in RAX. Without
// the system's guard the call goes straight to the target, as it does on a
// Windows that does not enforce the guard.
asm(R"(
    .text
    .globl vantaroks_guard_dispatch_icall
vantaroks_guard_dispatch_icall:
    jmp *%rax
)");

extern "C" {
void vantaroks_guard_dispatch_icall();
void (*__guard_dispatch_icall_fptr)() = vantaroks_guard_dispatch_icall;
}

// --- Thread-safe initialisation of function-local statics ----------------------

// MSVC's code reads the thread's epoch from thread-local storage, at an
// offset into the TLS section, and calls the header only while a guard is
// newer than it. Keeping every thread's epoch at its initial value only sends
// threads through the header more often, which stays correct.
asm(R"(
    .section .tls$, "w"
    .globl _Init_thread_epoch
    .p2align 2
_Init_thread_epoch:
    .long 0x80000000
    .text
)");

namespace {

std::mutex static_init_mutex;
std::condition_variable static_init_done;
int static_init_epoch = INT_MIN;

// The guard's states besides a finished initialisation's epoch.
constexpr int uninitialized = 0;
constexpr int being_initialized = -1;

} // namespace

extern "C" {

// On return the caller initialises the static if the guard reads
// being_initialized, and otherwise takes it as done.
void _Init_thread_header(int* guard)
{
    std::unique_lock lock(static_init_mutex);
    if (*guard == uninitialized) {
        *guard = being_initialized;
        return;
    }
    static_init_done.wait(lock, [&] { return *guard != being_initialized; });
    if (*guard == uninitialized)
        *guard = being_initialized; // the other thread gave up: this one tries
}

void _Init_thread_footer(int* guard)
{
    {
        std::lock_guard lock(static_init_mutex);
        ++static_init_epoch;
        *guard = static_init_epoch;
    }
    static_init_done.notify_all();
}

void _Init_thread_abort(int* guard)
{
    {
        std::lock_guard lock(static_init_mutex);
        *guard = uninitialized;
    }
    static_init_done.notify_all();
}

} // extern "C"

// --- operator new(std::size_t, std::nothrow_t const&), as MSVC names it -------

void* msvc_new_nothrow(std::size_t size, std::nothrow_t const&) noexcept
    __asm__("\"??2@YAPEAX_KAEBUnothrow_t@std@@@Z\"");
void* msvc_new_nothrow(std::size_t size, std::nothrow_t const&) noexcept
{
    return ::operator new(size, std::nothrow);
}

extern std::nothrow_t const msvc_nothrow __asm__("\"?nothrow@std@@3Unothrow_t@1@B\"");
std::nothrow_t const msvc_nothrow {};
