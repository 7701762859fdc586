#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// A number that must not exceed its limit. A topic's file lists its figures in one function, which main.cpp calls.
struct Figure {
    std::string_view name;
    double limit;
    double (*measure)();
    /// A figure to print beside it, for comparison, such as what the machine takes for the least of programs.
    std::string_view besideName = {};
    double (*beside)() = nullptr;
};

std::vector<Figure> CreatureFigures();
std::vector<Figure> DrawingFigures();
std::vector<Figure> FrameworkFigures();
std::vector<Figure> LanCreatureFigures();
std::vector<Figure> MemoryFigures();
std::vector<Figure> NetworkFigures();
std::vector<Figure> PlayingFigures();
std::vector<Figure> SavingFigures();
std::vector<Figure> WorldFigures();

/// A figure of this limit is only printed.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

/// Runs a figure's measurement in a process of its own: the program started with this flag and a probe's name.
constexpr const char* kProbeFlag = "--probe";
/// Followed by a file: a figure that times frames one by one writes each of them there, for a look at the slow ones.
constexpr const char* kFramesFlag = "--frames";
/// The file that the flag named, or empty.
std::string& FramesFile();

/// With `--frames FILE`, a line for each frame timed: its number, its time in microseconds, when it began and ended on
/// the monotonic clock in seconds, which `perf record -k CLOCK_MONOTONIC` stamps its samples with, and how often
/// another program took the processor from it, and what the figure notes of it, if anything. Nothing of this is inside
/// the time of a frame. The file is written when the log goes.
class CFrameLog {
public:
    CFrameLog();
    ~CFrameLog();
    void Begin();
    void End(double fSeconds, std::string_view szNote = {});

private:
    bool bOn_;
    int nFrame_ = 0;
    std::string szLines_;
    long nSwitches_ = 0;
    double fBegin_ = 0;
};

/// What a probe measured, by key.
using Readings = std::map<std::string, double>;
/// A measurement that needs a process of its own, such as a first time or a peak. A topic's file lists its probes in
/// one function, which probes.cpp calls.
struct Probe {
    std::string_view name;
    Readings (*measure)();
};
std::vector<Probe> MemoryProbes();
std::vector<Probe> OutsideProbes();
std::vector<Probe> PlayingProbes();

/// The child's side: measures, prints "key value" lines and gives the exit code.
int RunProbe(std::string_view szProbe);
/// Starts the probe in a process of its own, and gives what it measured.
Readings StartProbe(std::string_view szProbe);
/// One reading of the probe, which runs once however many readings are asked of it.
double ProbeReading(std::string_view szProbe, std::string_view szKey);
/// The same for the second machine of a network figure, whose probes are named "net_…".
int RunNetworkProbe(const std::string& szProbe);
/// The second machine of the figures of a shared place's creatures.
int RunLanCreaturesProbe();

/// One side of a comparison. `prepare` runs, untimed, whenever the side takes its turn.
struct Workload {
    std::function<void()> run;
    std::function<void()> prepare;
};

/// What a run's time is counted in. Wall time includes whatever else the computer does; thread time counts only the
/// calling thread while it runs, so that another process cannot decide the figure; process time adds the other
/// threads of the game, such as the ones that draw.
enum class Timing { Wall, ThreadCpu, ProcessCpu };

/// Seconds since some fixed moment, on that clock.
double Now(Timing timing);

struct Sampling {
    int turns = 20;
    int runsPerTurn = 10;
    Timing timing = Timing::Wall;
};

/// The middle one of the samples.
double MedianOf(std::vector<double> samples);
/// The median time of a run, in seconds. The first run of each turn only warms the caches.
double MedianSeconds(const Workload& workload, Sampling sampling = {});
/// The one median over the other. The sides take turns, so that whatever else the computer does weighs on both.
double RatioOfMedians(const Workload& measured, const Workload& baseline, Sampling sampling = {});
