/*
 * Measures benchmark figures and turns the outcome into an exit status. Started with the probe
 * flag and a probe's name, the process plays that one probe and returns its code. Otherwise the
 * arguments pick figures by name, and each one picked is measured, printed and held against its
 * limit.
 */
#include <fmt/core.h>

#include <set>

#include "engine/base/log.h"
#include "figure.h"

namespace {

constexpr std::vector<Figure> (*kTopics[])() = {
    CreatureFigures, DrawingFigures, FrameworkFigures, LanCreatureFigures, MemoryFigures,
    NetworkFigures,  PlayingFigures, SavingFigures,    WorldFigures,
};

// A value equal to the limit passes: with a limit of 1.05, 1.05 is ok and 1.06 is OVER. A standard
// exception from either measurement counts as a failure, so the remaining figures still run.
bool Report(const Figure& figure) {
    try {
        const double value = figure.measure();
        const bool ok = value <= figure.limit;
        const std::string beside = figure.beside ? fmt::format(" ({} {:.3f})", figure.besideName, figure.beside()) : "";
        if (figure.limit == kNoLimit)
            fmt::print("{} {:.3f}{}\n", figure.name, value, beside);
        else
            fmt::print("{} {:.3f} {} {}{}\n", figure.name, value, figure.limit, ok ? "ok" : "OVER", beside);
        // Shows each result before the next figure starts, even when the output is a pipe.
        std::fflush(stdout);
        return ok;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{} cannot be measured: {}\n", figure.name, failure.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::RedirectLog([](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) fmt::print(stderr, "{}\n", line);
    });
    if ((argc == 3 || (argc == 5 && std::string_view(argv[3]) == kFramesFlag)) &&
        std::string_view(argv[1]) == kProbeFlag) {
        if (argc == 5) FramesFile() = argv[4];
        const std::string probe = argv[2];
        return probe.starts_with("net_") ? RunNetworkProbe(probe) : RunProbe(probe);
    }
    std::set<std::string_view> wanted;
    for (int i = 1; i < argc; ++i) {
        // A frames flag with nothing after it falls through and is taken for a figure's name.
        if (std::string_view(argv[i]) == kFramesFlag && i + 1 < argc) {
            FramesFile() = argv[++i];
        } else {
            wanted.insert(argv[i]);
        }
    }
    // Kept before the loop, since erasing found names empties the set, and an empty set would then
    // select every later figure.
    const bool wantsAll = wanted.empty();
    bool allOk = true;
    for (const auto topic : kTopics) {
        for (const Figure& figure : topic()) {
            // `&=` does not short-circuit, so figures after a failed one are still measured.
            if (wantsAll || wanted.erase(figure.name)) allOk &= Report(figure);
        }
    }
    // Names still here matched no figure, and they fail the run.
    for (const std::string_view name : wanted) fmt::print(stderr, "There is no figure \"{}\"\n", name);
    return allOk && wanted.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
