#include "child_answer.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vantaroks::linux_shell {
namespace {

SystemError errno_error(char const* context)
{
    return SystemError { static_cast<std::uint32_t>(errno), context };
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) { }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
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

[[noreturn]] void answer_and_end(int descriptor, std::function<char()> const& question)
{
    char const answer = question();
    bool const written = ::write(descriptor, &answer, 1) == 1;
    // _exit: neither the parent's atexit handlers nor its unflushed output
    // belong to this copy of it, and a driver's own teardown is not waited on.
    ::_exit(written ? 0 : 1);
}

// Reads the one byte, waiting no later than `until`. Nothing: the deadline
// passed, or the child closed its end (it ended) without writing.
std::optional<char> read_answer(int descriptor, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd readable { descriptor, POLLIN, 0 };
        int const ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char answer = 0;
        ssize_t const read = ::read(descriptor, &answer, 1);
        if (read < 0 && errno == EINTR)
            continue;
        if (read != 1)
            return std::nullopt;
        return answer;
    }
}

int reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

} // namespace

Result<char> answer_from_child(std::function<char()> const& question, std::chrono::milliseconds deadline)
{
    auto const until = std::chrono::steady_clock::now() + deadline;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno_error("no pipe to the child");
    Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);

    pid_t const child = ::fork();
    if (child < 0)
        return errno_error("no child process");
    if (child == 0) {
        reading.close();
        answer_and_end(writing.get(), question);
    }
    // Only the child's end stays open for writing: when it ends, however it
    // ends, the read sees the end of the pipe.
    writing.close();

    auto const answer = read_answer(reading.get(), until);
    if (!answer)
        ::kill(child, SIGKILL);
    int const status = reap(child);
    if (!answer) {
        // Signal numbers and exit statuses are no error codes: said in words.
        if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
            return SystemError { 0, "the child crashed with signal " + std::to_string(WTERMSIG(status)) };
        if (WIFEXITED(status))
            return SystemError { 0, "the child ended with status " + std::to_string(WEXITSTATUS(status)) + " without an answer" };
        return SystemError { 0, "the child did not answer in time" };
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return SystemError { 0, "the child answered but did not end cleanly" };
    return *answer;
}

} // namespace vantaroks::linux_shell
