#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// This program started again as another process, which plays the other machine of a test or a measurement. It never
/// outlives this process, however this one ends, and it is killed when this object goes.
class PeerProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        /// The arguments after the program's name.
        std::vector<std::string> args;
        /// "NAME=value" lines that are added to this process's environment, or replace its variables of those names.
        std::vector<std::string> environment;
        /// Where its standard output and error go.
        std::filesystem::path output;
        /// The network namespace, by its name under /run/netns, that it enters before it starts; empty for this one's.
        std::string networkNamespace;
    };

    explicit PeerProcess(const Options& options);
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess();

    /// Whether it still runs; once it has ended, `Failure` says how.
    bool Running();
    /// Waits until it ends or the deadline comes, and kills it then. False when it had to be killed.
    bool EndBy(Clock::time_point deadline);
    /// Empty while it runs or when it ended with status 0; otherwise how it ended, such as "crashed with signal 6".
    const std::optional<std::string>& Failure() const { return failure_; }
    /// The end of what it printed, at most this many lines.
    std::string Output(int lastLines) const;

private:
    void Reap(bool wait);

    std::filesystem::path output_;
    pid_t pid_ = 0;
    std::optional<std::string> failure_;
};

/// UDP ports that no socket of this machine holds, all different, none that the system could hand to a socket bound to
/// port 0 meanwhile, and none that another test of this machine has chosen while its process lives.
std::vector<int> FreeUdpPorts(int count);

/// Seconds of processor time that the calling thread has used: what its work cost, however long other processes of a
/// busy machine kept it waiting.
double ThreadCpuSeconds();

/// Keeps a loop of frames to at most 60 a real second, as a machine that shows them does.
class RealTimeFrames {
public:
    /// Waits until the next frame is due. A frame that came late moves the ones after it on, rather than hurrying them.
    void Wait();

private:
    std::optional<std::chrono::steady_clock::time_point> next_;
};
