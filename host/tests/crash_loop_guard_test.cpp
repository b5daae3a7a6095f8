/*
 * Feeds runs of failure times to a new CrashLoopGuard per case and compares the whole list of
 * verdicts with the expected one. The times are offsets added to a fixed start, so no case sleeps
 * or reads a clock. The limit is 3 failures and the window 60 s.
 */
#include "web_view/crash_loop_guard.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantaroks;
using namespace std::chrono_literals;

namespace {

using Verdict = CrashLoopGuard::Verdict;

struct FailureCase {
    char const* name;
    std::vector<CrashLoopGuard::Clock::duration> failures; // since the first
    // One verdict per failure, in the same order. With offsets 0, 50, 70 and 100 s, the failure at
    // 0 is out of the window at 70, but 50, 70 and 100 lie within 50 s, so the fourth verdict is
    // give_up.
    std::vector<Verdict> verdicts;
};

void PrintTo(FailureCase const& c, std::ostream* out) { *out << c.name; }

constexpr auto restart = Verdict::restart;
constexpr auto give_up = Verdict::give_up;

// Three failures within a minute are one too many.
FailureCase const failure_cases[] = {
    { "one failure", { 0s }, { restart } },
    { "two at once", { 0s, 0s }, { restart, restart } },
    { "three at once", { 0s, 0s, 0s }, { restart, restart, give_up } },
    { "third just inside the minute", { 0s, 30s, 59'999ms }, { restart, restart, give_up } },
    { "third a minute after the first", { 0s, 30s, 60s }, { restart, restart, restart } },
    { "one a minute, for ever", { 0s, 60s, 120s, 180s, 240s }, { restart, restart, restart, restart, restart } },
    { "a pair, a quiet spell, then three more", { 0s, 1s, 120s, 121s, 122s },
        { restart, restart, restart, restart, give_up } },
    { "the oldest of three drops out", { 0s, 50s, 70s, 100s }, { restart, restart, restart, give_up } },
};

class CrashLoop : public testing::TestWithParam<FailureCase> { };

TEST_P(CrashLoop, GivesUpAtTheThirdFailureWithinAMinute)
{
    CrashLoopGuard guard(3, 60s);
    auto const start = CrashLoopGuard::Clock::time_point {} + 1h;
    std::vector<Verdict> verdicts;
    for (auto const since_first : GetParam().failures)
        verdicts.push_back(guard.record_failure(start + since_first));
    EXPECT_EQ(verdicts, GetParam().verdicts);
}

INSTANTIATE_TEST_SUITE_P(Failures, CrashLoop, testing::ValuesIn(failure_cases), testing_support::CaseName {});

} // namespace
