#include "figure.h"

#include <algorithm>
#include <chrono>

namespace {

void TakeTurn(const Workload& workload, int runs, std::vector<double>& seconds) {
    if (workload.prepare) workload.prepare();
    workload.run();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        workload.run();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

}  // namespace

double MedianSeconds(const Workload& workload, Sampling sampling) {
    std::vector<double> seconds;
    for (int turn = 0; turn < sampling.turns; ++turn) TakeTurn(workload, sampling.runsPerTurn, seconds);
    return Median(seconds);
}

double RatioOfMedians(const Workload& measured, const Workload& baseline, Sampling sampling) {
    std::vector<double> measuredSeconds, baselineSeconds;
    for (int turn = 0; turn < sampling.turns; ++turn) {
        TakeTurn(measured, sampling.runsPerTurn, measuredSeconds);
        TakeTurn(baseline, sampling.runsPerTurn, baselineSeconds);
    }
    return Median(measuredSeconds) / Median(baselineSeconds);
}
