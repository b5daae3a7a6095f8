/*
 * Feeds a HangWatch scripted runs of hang reports and page answers and compares the verdicts it
 * gives with a table. Times are offsets from a fixed start, not readings of a clock, so a case
 * spanning minutes runs at once and 29.999 seconds can be told from 30. Each case gets a fresh
 * watch, since a verdict depends on the events before it.
 */
#include "web_view/hang_watch.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

using namespace vantaroks;
using namespace std::chrono_literals;

namespace {

using Verdict = HangWatch::Verdict;

// A report at a time since the first one, or the page showing it is alive.
struct Responded { };
using Event = std::variant<HangWatch::Clock::duration, Responded>;

struct HangCase {
    char const* name;
    // An answer from the page yields no verdict, so this list can be the longer one: the case
    // answered after 30s has seven events and six verdicts.
    std::vector<Event> events;
    std::vector<Verdict> verdicts; // one per report
};

void PrintTo(HangCase const& c, std::ostream* out) { *out << c.name; }

constexpr auto wait = Verdict::wait;
constexpr auto reload = Verdict::reload;
constexpr Responded responded;

// Four reports of one hang (reports 15 seconds apart, a quiet half minute
// ends it) cost a reload.
HangCase const hang_cases[] = {
    { "one report", { 0s }, { wait } },
    { "three reports", { 0s, 15s, 30s }, { wait, wait, wait } },
    { "the fourth reloads", { 0s, 15s, 30s, 45s }, { wait, wait, wait, reload } },
    { "after a reload the count starts again", { 0s, 15s, 30s, 45s, 60s, 75s, 90s, 105s },
        { wait, wait, wait, reload, wait, wait, wait, reload } },
    { "all at once", { 0s, 0s, 0s, 0s }, { wait, wait, wait, reload } },
    { "a quiet half minute ends the hang", { 0s, 15s, 30s, 60s, 75s, 90s }, { wait, wait, wait, wait, wait, wait } },
    { "just under the quiet period it lasts", { 0s, 29'999ms, 59'998ms, 89'997ms }, { wait, wait, wait, reload } },
    { "the page answering ends the hang", { 0s, 15s, 30s, responded, 31s, 46s, 61s }, { wait, wait, wait, wait, wait, wait } },
    { "an answer before any report changes nothing", { responded, 0s, 15s, 30s, 45s }, { wait, wait, wait, reload } },
};

class Hang : public testing::TestWithParam<HangCase> { };

TEST_P(Hang, ReloadsOnlyOnceOneHangHasBeenReportedFourTimes)
{
    // The quiet time runs from the previous report, not from the first: gaps of 29.999s still
    // reach the fourth report at 89.997s, while the gap from 30s to 60s starts a new count.
    HangWatch watch(4, 30s);
    // The added hour keeps a report at 0s off the clock's zero time point.
    auto const start = HangWatch::Clock::time_point {} + 1h;
    std::vector<Verdict> verdicts;
    for (auto const& event : GetParam().events) {
        if (auto const* since_first = std::get_if<HangWatch::Clock::duration>(&event))
            verdicts.push_back(watch.record_report(start + *since_first));
        else
            watch.page_responded();
    }
    EXPECT_EQ(verdicts, GetParam().verdicts);
}

INSTANTIATE_TEST_SUITE_P(Reports, Hang, testing::ValuesIn(hang_cases), testing_support::CaseName {});

} // namespace
