/*
 * Runs a named measurement in a process of its own and brings its readings back as text.
 * StartProbe executes this same program again and reads the child's standard output through a
 * pipe, parsing the "key value" lines that RunProbe prints. ProbeReading keeps the parsed readings
 * by probe name, for the life of the process.
 */
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <stdexcept>

#include "figure.h"

namespace {

constexpr std::vector<Probe> (*kTopics[])() = {MemoryProbes, OutsideProbes, PlayingProbes};

}  // namespace

int RunProbe(std::string_view szProbe) {
    for (const auto topic : kTopics) {
        for (const Probe& probe : topic()) {
            if (probe.name != szProbe) continue;
            for (const auto& [key, value] : probe.measure()) fmt::print("{} {}\n", key, value);
            return EXIT_SUCCESS;
        }
    }
    return EXIT_FAILURE;
}

Readings StartProbe(std::string_view szProbe) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the probe");
    const std::string szName(szProbe);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("the probe cannot be started");
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // A probe that times frames one by one writes them where the bench was told to.
        const char* args[] = {"shelter_bench", kProbeFlag, szName.c_str(), nullptr, nullptr, nullptr};
        if (!FramesFile().empty()) {
            args[3] = kFramesFlag;
            args[4] = FramesFile().c_str();
        }
        execv("/proc/self/exe", const_cast<char* const*>(args));
        // Reached only when execv fails; the parent turns the nonzero status into an exception.
        _exit(127);
    }
    // read reports the end only once every write end is closed, so keeping this one open would
    // hang the loop below.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    // Drains the pipe before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("the {} probe failed", szProbe));

    Readings readings;
    std::istringstream lines(output);
    std::string key;
    double value = 0;
    while (lines >> key >> value) readings[key] = value;
    return readings;
}

double ProbeReading(std::string_view szProbe, std::string_view szKey) {
    static std::map<std::string, Readings, std::less<>> done;
    auto found = done.find(szProbe);
    // A throwing StartProbe stores nothing, so the next request runs the probe again.
    if (found == done.end()) found = done.emplace(std::string(szProbe), StartProbe(szProbe)).first;
    const auto reading = found->second.find(std::string(szKey));
    if (reading == found->second.end())
        throw std::runtime_error(fmt::format("the {} probe gave no {}", szProbe, szKey));
    return reading->second;
}
