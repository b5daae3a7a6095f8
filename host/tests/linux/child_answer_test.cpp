#include "rendering/child_answer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

using namespace vantaroks::linux_shell;
using namespace std::chrono_literals;

namespace {

bool no_child_left()
{
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

testing::AssertionResult fails_saying(vantaroks::Result<char> const& answer, char const* words)
{
    if (answer)
        return testing::AssertionFailure() << "an answer";
    if (answer.error().context.find(words) == std::string::npos)
        return testing::AssertionFailure() << answer.error().describe();
    return testing::AssertionSuccess();
}

// Each way the asker can end reaches the caller, the exit status and the
// signal too, although the caller is not the asker's parent.
TEST(ChildAnswer, WhateverTheQuestionDoes)
{
    struct Case {
        char const* name;
        std::function<char()> question;
        std::chrono::milliseconds deadline;
        std::optional<char> expected; // none: an error that says `says`
        char const* says;
    };
    Case const cases[] = {
        { "Answers", [] { return 'y'; }, 10s, 'y', "" },
        { "Crashes", [] { std::raise(SIGSEGV); return 'y'; }, 10s, std::nullopt, "signal 11" },
        { "ExitsWithoutAnswering", []() -> char { ::_exit(3); }, 10s, std::nullopt, "status 3" },
    };
    for (Case const& c : cases) {
        auto const answer = answer_from_child(c.question, c.deadline);
        if (c.expected)
            EXPECT_TRUE(answer && *answer == *c.expected) << c.name << ": " << (answer ? "another answer" : answer.error().describe());
        else
            EXPECT_TRUE(fails_saying(answer, c.says)) << c.name;
        EXPECT_TRUE(no_child_left()) << c.name;
    }
}

// Past the deadline the asker is killed, although the caller is not its
// parent and does not wait for it.
TEST(ChildAnswer, KilledPastTheDeadline)
{
    // Every process forked here holds a copy of the writing end; once the
    // call is back, the asker's is the last, and the pipe ends when it does.
    int alive[2];
    ASSERT_EQ(::pipe2(alive, O_CLOEXEC), 0);
    auto const answer = answer_from_child([]() -> char { for (;;) ::pause(); }, 200ms);
    ::close(alive[1]);
    EXPECT_TRUE(fails_saying(answer, "in time"));
    pollfd ended { alive[0], POLLIN, 0 };
    EXPECT_EQ(::poll(&ended, 1, 10'000), 1) << "the asker lives on";
    ::close(alive[0]);
    EXPECT_TRUE(no_child_left());
}

constexpr char no_tracer = '-';
// Far past any bound the call keeps: a call that waits for the asker to be
// reaped waits this long.
constexpr int hold_ms = 10'000;

// Runs in the asker. A process held in a driver's kernel call cannot be made
// on demand without privileges (a FUSE server or a hung device would be
// needed); what the caller sees of it, a killed asker whose parent cannot
// reap it yet, can: a traced process's end is its tracer's to collect first
// and reaches its parent only when the tracer lets go. So a child of the
// asker traces it and holds it until `release` closes. Then the asker
// answers `answer`, or hangs when there is none. `no_tracer` when no process
// may trace another here.
char held_by_a_tracer(int release, int release_writing, std::optional<char> answer)
{
    // Only the test's copy may keep the release open.
    ::close(release_writing);
    // Yama, where it is on, lets only a process's ancestors trace it unless
    // told otherwise; without Yama this fails and nothing needs it.
    (void)::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    int attached[2];
    if (::pipe2(attached, O_CLOEXEC) != 0)
        return no_tracer;
    pid_t const asker = ::getpid();
    pid_t const tracer = ::fork();
    if (tracer < 0)
        return no_tracer;
    if (tracer == 0) {
        ::close(attached[0]);
        char const seized = ::ptrace(PTRACE_SEIZE, asker, nullptr, nullptr) == 0 ? 'y' : 'n';
        pollfd released { release, POLLIN, 0 };
        if (::write(attached[1], &seized, 1) == 1 && seized == 'y')
            ::poll(&released, 1, hold_ms);
        // Ends the trace: the asker's end goes on to its parent.
        ::_exit(0);
    }
    ::close(attached[1]);
    char seized = 'n';
    if (::read(attached[0], &seized, 1) != 1 || seized != 'y')
        return no_tracer;
    if (!answer)
        for (;;)
            ::pause();
    return *answer;
}

// The call comes back within the deadline and the grace while the asker
// cannot be reaped, whether it is killed at the deadline or answered and
// ended: the window's start does not wait on a driver.
TEST(ChildAnswer, ComesBackWhileTheAskerCannotBeReaped)
{
    struct Case {
        char const* name;
        std::optional<char> answer; // none: hangs
        char const* says;
    };
    Case const cases[] = {
        { "HangsPastTheDeadline", std::nullopt, "in time" },
        { "AnswersButItsEndIsHeld", 'y', "did not end" },
    };
    auto const deadline = 1000ms;
    // The call's own waits end by deadline + end_grace; the second on top is
    // a busy machine's scheduling, still far short of the hold.
    auto const bound = deadline + end_grace + 1s;
    for (Case const& c : cases) {
        int release[2];
        ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
        auto const started = std::chrono::steady_clock::now();
        auto const answer = answer_from_child([&] { return held_by_a_tracer(release[0], release[1], c.answer); }, deadline);
        auto const took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        ::close(release[0]);
        ::close(release[1]);
        // A check that cannot look fails rather than passing unseen.
        if (answer && *answer == no_tracer)
            FAIL() << "no process may trace another here (kernel.yama.ptrace_scope), so the bound cannot be shown";
        std::cout << c.name << ": back after " << took.count() << " ms; deadline " << deadline.count() << " ms, grace "
                  << end_grace.count() << " ms\n";
        EXPECT_TRUE(fails_saying(answer, c.says)) << c.name;
        EXPECT_LT(took, bound) << c.name;
        EXPECT_TRUE(no_child_left()) << c.name;
    }
}

} // namespace
