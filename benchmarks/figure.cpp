#include "figure.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

void TakeTurn(const Workload& workload, Sampling sampling, std::vector<double>& seconds) {
    if (workload.prepare) workload.prepare();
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

double MedianOf(std::vector<double> samples) {
    std::ranges::sort(samples);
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
        TakeTurn(measured, sampling, measuredSeconds);
        TakeTurn(baseline, sampling, baselineSeconds);
    }
    return MedianOf(measuredSeconds) / MedianOf(baselineSeconds);
}
