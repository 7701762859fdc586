#include "support/peer_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/scene/time.h"

extern char** environ;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);
/// What the new process ends with when it cannot become the peer.
constexpr int kCannotStart = 125;

std::string_view NameOf(std::string_view variable) {
    return variable.substr(0, variable.find('='));
}

std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> variables = changes;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name = NameOf(*variable);
        const bool replaced =
            std::ranges::any_of(changes, [&](const std::string& change) { return NameOf(change) == name; });
        if (!replaced) variables.emplace_back(*variable);
    }
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Only system calls from here on: the process that forked may have had other threads.
[[noreturn]] void BecomePeer(pid_t parent, const char* output, const char* networkNamespace, char** argv, char** envp) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kCannotStart);
    const int log = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0) _exit(kCannotStart);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
    if (*networkNamespace) {
        const int space = open(networkNamespace, O_RDONLY | O_CLOEXEC);
        if (space < 0 || setns(space, CLONE_NEWNET) != 0) {
            constexpr char kNoNamespace[] = "cannot enter the network namespace\n";
            [[maybe_unused]] const auto written = write(STDERR_FILENO, kNoNamespace, sizeof kNoNamespace - 1);
            _exit(kCannotStart);
        }
        close(space);
    }
    execve(argv[0], argv, envp);
    _exit(kCannotStart);
}

}  // namespace

PeerProcess::PeerProcess(const Options& options) : output_(options.output) {
    std::vector<std::string> args = {std::filesystem::read_symlink("/proc/self/exe").string()};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<std::string> variables = Environment(options.environment);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(variables);
    const std::string output = output_.string();
    const std::string space = options.networkNamespace.empty() ? "" : "/run/netns/" + options.networkNamespace;
    const pid_t parent = getpid();

    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
    if (pid_ == 0) BecomePeer(parent, output.c_str(), space.c_str(), argv.data(), envp.data());
}

PeerProcess::~PeerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool PeerProcess::Running() {
    Reap(false);
    return pid_ > 0;
}

bool PeerProcess::EndBy(Clock::time_point deadline) {
    while (Running()) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            Reap(true);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void PeerProcess::Reap(bool wait) {
    if (pid_ <= 0) return;
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    if (ended == 0) return;
    pid_ = 0;
    if (ended < 0) {
        failure_ = std::string("was lost: ") + std::strerror(errno);
    } else if (WIFSIGNALED(status)) {
        failure_ = "crashed with signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) == kCannotStart) {
        failure_ = "could not be started";
    } else if (WEXITSTATUS(status) != 0) {
        failure_ = "failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
}

std::string PeerProcess::Output(int lastLines) const {
    std::ifstream file(output_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    const bool whole = std::ssize(lines) <= lastLines;
    std::string text = whole ? "" : "...\n";
    for (auto line = whole ? lines.begin() : lines.end() - lastLines; line != lines.end(); ++line) text += *line + "\n";
    return text;
}

namespace {

/// Takes a port for this process alone among the tests of this machine, for as long as the process lives: tests run
/// side by side, and a port that one has chosen may be bound by its game only seconds later, when its lobby opens.
/// Another test that chose the same port meanwhile would find it free. A lock on a file of the port's name says it is
/// taken; the system lets it go when the process ends, however it ends.
bool ReserveForThisProcess(int port) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "shelter-test-ports";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (folder / std::to_string(port)).string();
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0) return false;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return false;
    }
    // Held open on purpose: closing it would let the port go.
    return true;
}

}  // namespace

std::vector<int> FreeUdpPorts(int count) {
    // Below the ports that the system hands to sockets bound to port 0, which every client's socket is: a port chosen
    // there could be taken by another test's client between this choice and the bind of whoever it is for.
    constexpr int kLowest = 20000;
    int nFirstHandedOut = 32768;
    if (std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range"); range >> nFirstHandedOut) {
        if (nFirstHandedOut <= kLowest + count) nFirstHandedOut = 32768;
    }
    std::mt19937 draw(std::random_device{}());
    std::uniform_int_distribution<int> candidate(kLowest, nFirstHandedOut - 1);
    constexpr int kMostTries = 1000;

    std::vector<int> ports;
    std::vector<int> sockets;
    const auto closeAll = [&] {
        for (const int open : sockets) close(open);
    };
    // Each socket stays bound until the last port is chosen, so that no two are the same.
    for (int tries = 0; static_cast<int>(ports.size()) < count; ++tries) {
        if (tries == kMostTries) {
            closeAll();
            throw std::runtime_error("no free port");
        }
        const int made = socket(AF_INET, SOCK_DGRAM, 0);
        if (made < 0) {
            closeAll();
            throw std::runtime_error("no socket to find a free port with");
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        const int port = candidate(draw);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (bind(made, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !ReserveForThisProcess(port)) {
            close(made);
            continue;
        }
        sockets.push_back(made);
        ports.push_back(port);
    }
    closeAll();
    return ports;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RealTimeFrames::Wait() {
    constexpr auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / engine::kFramesPerSecond));
    const auto now = std::chrono::steady_clock::now();
    if (next_ && now < *next_) std::this_thread::sleep_until(*next_);
    next_ = std::max(now, next_.value_or(now)) + kFrame;
}
