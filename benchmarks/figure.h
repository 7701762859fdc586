#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

/// A number that must not exceed its limit. A topic's file lists its figures in one function, which main.cpp calls.
struct Figure {
    std::string_view name;
    double limit;
    double (*measure)();
};

std::vector<Figure> CreatureFigures();
std::vector<Figure> DrawingFigures();
std::vector<Figure> FrameworkFigures();
std::vector<Figure> MemoryFigures();
std::vector<Figure> NetworkFigures();
std::vector<Figure> SavingFigures();
std::vector<Figure> WorldFigures();

/// A figure of this limit is only printed.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

/// Runs a figure's measurement in a process of its own: the program started with this flag and a probe's name.
constexpr const char* kProbeFlag = "--probe";
/// The child's side: measures, prints "key value" lines and gives the exit code.
int RunMemoryProbe(const std::string& szProbe);
/// The same for the second machine of a network figure, whose probes are named "net_…".
int RunNetworkProbe(const std::string& szProbe);

/// One side of a comparison. `prepare` runs, untimed, whenever the side takes its turn.
struct Workload {
    std::function<void()> run;
    std::function<void()> prepare;
};

struct Sampling {
    int turns = 20;
    int runsPerTurn = 10;
};

/// The median time of a run, in seconds. The first run of each turn only warms the caches.
double MedianSeconds(const Workload& workload, Sampling sampling = {});
/// The one median over the other. The sides take turns, so that whatever else the computer does weighs on both.
double RatioOfMedians(const Workload& measured, const Workload& baseline, Sampling sampling = {});
