#pragma once

// Test doubles of the threads and services a command call uses. The task
// runtime runs nothing by itself: the test decides when, and in which order,
// background tasks and UI-thread work run, and the doubles check that the
// clipboard and the page's answers are only touched "on the UI thread".

#include "services/platform_services.h"
#include "services/task_runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::testing_support {

class FakeTaskRuntime final : public TaskRuntime {
public:
    bool on_ui_thread = false;

    void spawn(Work task) override { m_background.push_back(std::move(task)); }

    bool run_on_ui_thread_and_wait(Work work) override
    {
        EXPECT_FALSE(on_ui_thread) << "only a worker waits for the UI thread";
        on_ui_thread = true;
        work();
        on_ui_thread = false;
        return true;
    }

    void post_to_ui_thread(Work work) override { m_ui.push_back(std::move(work)); }

    // Runs queued work until none is left, each step taking one piece of
    // pending work, chosen at random, from either queue.
    void run_all(std::mt19937& random)
    {
        while (!m_background.empty() || !m_ui.empty()) {
            std::size_t const pending = m_background.size() + m_ui.size();
            std::size_t pick = std::uniform_int_distribution<std::size_t>(0, pending - 1)(random);
            bool const ui = pick >= m_background.size();
            auto& queue = ui ? m_ui : m_background;
            if (ui)
                pick -= m_background.size();
            Work work = std::move(queue[pick]);
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(pick));
            on_ui_thread = ui;
            work();
            on_ui_thread = false;
        }
    }

    void run_all()
    {
        std::mt19937 in_order_enough(1);
        run_all(in_order_enough);
    }

private:
    std::deque<Work> m_background;
    std::deque<Work> m_ui;
};

class FakeClipboard final : public ClipboardWriter {
public:
    explicit FakeClipboard(FakeTaskRuntime const& tasks) : m_tasks(tasks) { }

    bool available = true;
    std::vector<std::string> writes;

    bool write_text(std::string_view text) override
    {
        EXPECT_TRUE(m_tasks.on_ui_thread) << "the clipboard is touched on the UI thread only";
        if (!available)
            return false;
        writes.emplace_back(text);
        return true;
    }

private:
    FakeTaskRuntime const& m_tasks;
};

class FakeOpener final : public Opener {
public:
    std::optional<SystemError> refusal;
    std::vector<std::pair<std::string, std::string>> opened; // address, program

    std::span<std::string_view const> known_programs() const override { return m_programs; }

    Result<Unit> open(std::string_view address, std::string_view program) override
    {
        if (refusal)
            return *refusal;
        opened.emplace_back(address, program);
        return Unit {};
    }

private:
    std::array<std::string_view, 2> m_programs { "xdg-open", "gio" };
};

} // namespace vantaroks::testing_support
