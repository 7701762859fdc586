/*
 * Times workloads and compares their medians, and keeps an optional log of single frames. Samples
 * are gathered turn by turn, each timed run lying between two readings of the same clock. The log
 * collects its lines in memory and writes them out on destruction, provided a file was named
 * before it was constructed.
 */
#include "figure.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

namespace {

void TakeTurn(const Workload& workload, Sampling sampling, std::vector<double>& seconds) {
    if (workload.prepare) workload.prepare();
    // Not sampled: ten runs per turn mean eleven calls and ten samples.
    workload.run();
    for (int run = 0; run < sampling.runsPerTurn; ++run) {
        const double start = Now(sampling.timing);
        workload.run();
        seconds.push_back(Now(sampling.timing) - start);
    }
}

}  // namespace

std::string& FramesFile() {
    static std::string file;
    return file;
}

namespace {

long Switches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

CFrameLog::CFrameLog() : bOn_(!FramesFile().empty()) {}

CFrameLog::~CFrameLog() {
    if (!bOn_) return;
    // Opening empties the file, so a later log in the same process replaces an earlier one.
    std::ofstream file(FramesFile());
    file << szLines_;
    if (!file) fmt::print(stderr, "The frames cannot be written to {}\n", FramesFile());
}

void CFrameLog::Begin() {
    if (!bOn_) return;
    nSwitches_ = Switches();
    fBegin_ = Monotonic();
}

void CFrameLog::End(double fSeconds, std::string_view szNote) {
    if (!bOn_) return;
    // Read before the line is formatted, so that the log's own work stays outside the frame's
    // interval.
    const double fEnd = Monotonic();
    szLines_ += fmt::format("{} {:.1f} {:.9f} {:.9f} {}{}{}\n", nFrame_++, fSeconds * 1e6, fBegin_, fEnd,
                            Switches() - nSwitches_, szNote.empty() ? "" : " ", szNote);
}

double MedianOf(std::vector<double> samples) {
    std::ranges::sort(samples);
    // An even count gives the upper of the middle two: four samples take index 2. With no samples,
    // at() throws.
    return samples.at(samples.size() / 2);
}

double Now(Timing timing) {
    if (timing == Timing::Wall) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    timespec now{};
    clock_gettime(timing == Timing::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MedianSeconds(const Workload& workload, Sampling sampling) {
    std::vector<double> seconds;
    for (int turn = 0; turn < sampling.turns; ++turn) TakeTurn(workload, sampling, seconds);
    return MedianOf(seconds);
}

double RatioOfMedians(const Workload& measured, const Workload& baseline, Sampling sampling) {
    std::vector<double> measuredSeconds, baselineSeconds;
    for (int turn = 0; turn < sampling.turns; ++turn) {
        // The measured side goes first, so its preparation cannot count on the baseline's having
        // run.
        TakeTurn(measured, sampling, measuredSeconds);
        TakeTurn(baseline, sampling, baselineSeconds);
    }
    return MedianOf(measuredSeconds) / MedianOf(baselineSeconds);
}
