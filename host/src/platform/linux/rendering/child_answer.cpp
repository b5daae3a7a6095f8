#include "rendering/child_answer.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace vantaroks::linux_shell {
namespace {

using Clock = std::chrono::steady_clock;

SystemError errno_error(char const* context)
{
    return SystemError { static_cast<std::uint32_t>(errno), context };
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) { }
    Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) { }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() { close(); }

    [[nodiscard]] int get() const { return m_descriptor; }
    void close()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

struct Pipe {
    Descriptor reading;
    Descriptor writing;
};

// Both ends close on exec: a program the question starts holds neither.
Result<Pipe> open_pipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno_error("no pipe to the child");
    return Pipe { Descriptor(ends[0]), Descriptor(ends[1]) };
}

// The asker: answers, then ends at once.
[[noreturn]] void answer_and_end(pid_t keeper, int descriptor, std::function<char()> const& question)
{
    // The caller kills the keeper, never the asker: a pid that is not the
    // caller's own unreaped child may have been given to another process by
    // then. The parent-death signal carries the kill on. A keeper already
    // gone before it was set leaves nobody to answer.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != keeper)
        ::_exit(1);
    char const answer = question();
    bool const written = ::write(descriptor, &answer, 1) == 1;
    // _exit: neither the parent's atexit handlers nor its unflushed output
    // belong to this copy of it, and a driver's own teardown is not waited on.
    ::_exit(written ? 0 : 1);
}

// The keeper: starts the asker, waits for it however long it takes, and
// passes its wait status on. A one-thread copy that glibc's fork left
// consistent, so its own fork is as safe as the question's malloc.
[[noreturn]] void keep(Pipe& answers, Pipe& ends, std::function<char()> const& question)
{
    answers.reading.close();
    ends.reading.close();
    pid_t const keeper = ::getpid();
    pid_t const asker = ::fork();
    if (asker == 0) {
        ends.writing.close();
        answer_and_end(keeper, answers.writing.get(), question);
    }
    // Only the asker's end stays open for writing: when it ends, however it
    // ends, the caller's read sees the end of the pipe.
    answers.writing.close();
    if (asker < 0)
        ::_exit(1);
    int status = 0;
    while (::waitpid(asker, &status, 0) < 0)
        if (errno != EINTR)
            ::_exit(1);
    bool const told = ::write(ends.writing.get(), &status, sizeof status) == static_cast<ssize_t>(sizeof status);
    ::_exit(told ? 0 : 1);
}

enum class Reading {
    complete,
    closed, // the writer ended first
    late,
};

// Fills `bytes`, waiting no later than `until`.
Reading read_until(int descriptor, std::span<std::byte> bytes, Clock::time_point until)
{
    while (!bytes.empty()) {
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return Reading::late;
        pollfd readable { descriptor, POLLIN, 0 };
        int const ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Reading::late;
        ssize_t const read = ::read(descriptor, bytes.data(), bytes.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return Reading::closed;
        bytes = bytes.subspan(static_cast<std::size_t>(read));
    }
    return Reading::complete;
}

// What the pipes said, in words: signal numbers and exit statuses are no
// error codes.
Result<char> outcome(Reading heard, char answer, std::optional<int> end)
{
    bool const answered = heard == Reading::complete;
    if (heard == Reading::late)
        return SystemError { 0, "the child did not answer in time" };
    if (!end) {
        if (answered)
            return SystemError { 0, "the child answered but did not end within " + std::to_string(end_grace.count()) + " ms" };
        return SystemError { 0, "the child ended without an answer" };
    }
    if (WIFSIGNALED(*end))
        return SystemError { 0, "the child crashed with signal " + std::to_string(WTERMSIG(*end)) + (answered ? " after its answer" : "") };
    if (!answered || WEXITSTATUS(*end) != 0)
        return SystemError { 0, "the child ended with status " + std::to_string(WEXITSTATUS(*end)) + (answered ? " after its answer" : " without an answer") };
    return answer;
}

void reap(pid_t child)
{
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
}

} // namespace

Result<char> answer_from_child(std::function<char()> const& question, std::chrono::milliseconds deadline)
{
    auto const until = Clock::now() + deadline;
    auto answers = open_pipe();
    if (!answers)
        return answers.error();
    auto ends = open_pipe();
    if (!ends)
        return ends.error();

    pid_t const keeper = ::fork();
    if (keeper < 0)
        return errno_error("no child process");
    if (keeper == 0)
        keep(*answers, *ends, question);
    answers->writing.close();
    ends->writing.close();

    char answer = 0;
    Reading const heard = read_until(answers->reading.get(), std::as_writable_bytes(std::span { &answer, 1 }), until);
    // The asker's end, once it is due: soon after it answered or closed its
    // end. Past the deadline it is not waited for.
    int status = 0;
    std::optional<int> end;
    if (heard != Reading::late
        && read_until(ends->reading.get(), std::as_writable_bytes(std::span { &status, 1 }), Clock::now() + end_grace) == Reading::complete)
        end = status;
    // Waiting on the keeper is bounded: SIGKILL ends its wait for the asker
    // at once. The asker, if still there, goes as soon as it can.
    ::kill(keeper, SIGKILL);
    reap(keeper);
    return outcome(heard, answer, end);
}

} // namespace vantaroks::linux_shell
