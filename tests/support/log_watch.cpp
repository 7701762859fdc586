/*
 * Turns the log into a test check: every redirected line goes to one listener, which stores it for
 * counting and fails the running test on an error line that matches no announced text. When a test
 * ends, the listener checks that the announced lines came and clears its records for the next
 * test.
 */
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/base/globals.h"
#include "engine/base/log.h"

namespace {

/// Keeps the log of the running test, and leaves the process clean for the next one.
class LogWatch : public testing::EmptyTestEventListener {
public:
    void Record(engine::LogLevel level, std::string_view line) {
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(level, line);
        if (std::getenv("SHELTER_TEST_LOG")) std::fprintf(stderr, "%s\n", lines_.back().second.c_str());
        if (level != engine::LogLevel::Error) return;
        bool expected = false;
        for (auto& [text, seen] : expected_) {
            // There is no break, so one line can fulfil several announcements.
            if (line.find(text) != line.npos) expected = seen = true;
        }
        // Errors past the fifth are still counted but no longer reported, so a flood stays
        // readable.
        if (!expected && ++unexpected_ <= kMostReported) ADD_FAILURE() << "error line: " << line;
    }

    void Expect(std::string text) {
        const std::lock_guard lock(mutex_);
        expected_.emplace_back(std::move(text), false);
    }

    /// Fails the test for each announced error line that has not come, and forgets them.
    void CheckExpected() {
        const std::lock_guard lock(mutex_);
        // The exchange empties the list, so an early check and the one at the test's end do not
        // report the same text twice.
        for (const auto& [text, seen] : std::exchange(expected_, {})) {
            if (!seen) ADD_FAILURE() << "no error line contained: " << text;
        }
    }

    int Count(std::string_view text, std::optional<engine::LogLevel> level) {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(std::ranges::count_if(lines_, [&](const auto& line) {
            return (!level || line.first == *level) && line.second.find(text) != line.second.npos;
        }));
    }

private:
    static constexpr int kMostReported = 5;

    void OnTestEnd(const testing::TestInfo&) override {
        // Globals go first, so that error lines logged during their teardown still count for this
        // test.
        engine::ResetGlobals();
        CheckExpected();
        lines_.clear();
        unexpected_ = 0;
    }

    std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    std::vector<std::pair<std::string, bool>> expected_;
    int unexpected_ = 0;
};

LogWatch* watch = nullptr;

}  // namespace

void ExpectErrorLine(std::string text) {
    watch->Expect(std::move(text));
}

void CheckAnnouncedErrorLines() {
    if (watch) watch->CheckExpected();
}

int CountLogLines(std::string_view text) {
    return watch->Count(text, std::nullopt);
}

int CountLogLines(std::string_view text, engine::LogLevel level) {
    return watch->Count(text, level);
}

void WatchTheLog() {
    watch = new LogWatch;
    // GoogleTest takes ownership, and delivers end events in reverse order, so this listener adds
    // its failures before the default printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(watch);
    engine::RedirectLog([](engine::LogLevel level, std::string_view line) { watch->Record(level, line); });
}
