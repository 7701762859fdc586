#include "support/two_machines.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/ranges.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/strings.h"
#include "support/engine_test.h"
#include "support/log_watch.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define SHELTER_LEAK_CHECK 1
#endif
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What the host tells the client's process, which is this program again, running this one test.
constexpr const char* kMachineVariable = "SHELTER_MACHINE";
constexpr const char* kPortsVariable = "SHELTER_MACHINE_PORTS";
constexpr const char* kSeedVariable = "SHELTER_TEST_SEED";
/// Set by a script that gives each machine a network namespace of its own: the client's process enters this one.
constexpr const char* kClientNamespaceVariable = "SHELTER_CLIENT_NETNS";

#ifdef SHELTER_SANITIZED
constexpr float kLimitSeconds = 540;
#else
constexpr float kLimitSeconds = 180;
#endif
/// How long a client may go on once the host has failed, before it is stopped.
constexpr auto kGraceAfterHostFailure = std::chrono::seconds(5);
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr auto kHostPause = std::chrono::milliseconds(1);
/// How much of a failed client's output a failure shows.
constexpr int kOutputTailLines = 200;

TwoMachines* active = nullptr;

bool IsClientProcess() {
    const char* machine = std::getenv(kMachineVariable);
    return machine && std::string_view(machine) == "client";
}

std::uint64_t SeedOfTest() {
    const char* given = std::getenv(kSeedVariable);
    if (!given || !*given) return 1;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(given, &end, 10);
    if (*end != '\0') throw std::runtime_error(fmt::format("{}={} is not a seed", kSeedVariable, given));
    return seed;
}

/// Free UDP ports, all different: each socket stays bound until the last is chosen.
std::array<int, TwoMachines::kPorts> ChooseFreePorts() {
    std::array<int, TwoMachines::kPorts> ports{};
    std::vector<int> sockets;
    for (int& port : ports) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (socket < 0) throw std::runtime_error("no socket to find a free port with");
        sockets.push_back(socket);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t length = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            for (const int open : sockets) close(open);
            throw std::runtime_error("no free port");
        }
        port = ntohs(address.sin_port);
    }
    for (const int open : sockets) close(open);
    return ports;
}

std::array<int, TwoMachines::kPorts> PortsOfHost() {
    std::array<int, TwoMachines::kPorts> ports{};
    const char* given = std::getenv(kPortsVariable);
    const std::vector<std::string> parts = engine::Split(given ? given : "", ',');
    if (parts.size() != ports.size())
        throw std::runtime_error(fmt::format("{} does not hold the ports", kPortsVariable));
    for (std::size_t i = 0; i < ports.size(); ++i) ports[i] = std::stoi(parts[i]);
    return ports;
}

std::string Environment(const char* name, const char* otherwise) {
    const char* given = std::getenv(name);
    return given && *given ? given : otherwise;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status))
        return fmt::format("crashed with signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    return fmt::format("failed (exit status {})", WEXITSTATUS(status));
}

}  // namespace

std::string_view TwoMachines::ThisMachine() {
    if (IsClientProcess()) return "client";
    return active ? "host" : "";
}

void TwoMachines::CheckTheOtherMachine() {
    if (!active || IsClientProcess() || active->client_ <= 0) return;
    if (active->Watch(false) == Verdict::Failed) throw std::runtime_error("the client " + *active->clientFailure_);
    if (!active->overran_ && Clock::now() - active->start_ > std::chrono::duration<float>(active->limitSeconds)) {
        active->overran_ = true;
        throw std::runtime_error(fmt::format("the two machines ran past {} seconds", active->limitSeconds));
    }
}

TwoMachines::TwoMachines()
    : limitSeconds(kLimitSeconds),
      seed_(SeedOfTest()),
      ports_(IsClientProcess() ? PortsOfHost() : ChooseFreePorts()),
      start_(Clock::now()) {
    active = this;
}

TwoMachines::~TwoMachines() {
    if (client_ > 0) {
        kill(client_, SIGKILL);
        waitpid(client_, nullptr, 0);
    }
    active = nullptr;
}

void TwoMachines::TearDown() {
    if (!started_) return;
    const auto deadline =
        HasFailure() ? Clock::now() + kGraceAfterHostFailure
                     : start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(limitSeconds));
    EndClient(deadline);
    if (clientFailure_) {
        ADD_FAILURE() << "the client " << *clientFailure_ << " (both machines played seed " << seed_
                      << "; SHELTER_TEST_SEED replays it). What it printed:\n"
                      << ClientOutput();
    } else if (std::getenv("SHELTER_TEST_LOG")) {
        std::fprintf(stderr, "What the client printed:\n%s\n", ClientOutput().c_str());
    }
}

void TwoMachines::Client(const std::function<void()>& play) {
    if (IsClientProcess()) {
        try {
            play();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "the client stopped: " << failure.what();
        } catch (...) {
            ADD_FAILURE() << "the client stopped on an exception of unknown type";
        }
        FinishAsClient();
    }
    if (started_) throw std::logic_error("a test has one client");

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
    std::vector<std::string> args = {program, filter, "--gtest_also_run_disabled_tests", "--gtest_color=no"};

    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (text.starts_with(kMachineVariable) || text.starts_with(kSeedVariable)) continue;
        variables.emplace_back(text);
    }
    variables.push_back(fmt::format("{}=client", kMachineVariable));
    variables.push_back(fmt::format("{}={}", kPortsVariable, fmt::join(ports_, ",")));
    variables.push_back(fmt::format("{}={}", kSeedVariable, seed_));

    // Everything that the new process needs is made before the fork, so that it only makes system calls.
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string output = (scratch_.Path() / "client.log").string();
    const std::string netns = Environment(kClientNamespaceVariable, "");
    const std::string netnsPath = "/run/netns/" + netns;
    const pid_t parent = getpid();

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("the client's process cannot be started");
    if (child == 0) {
        // The client never outlives the host, however the host ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(125);
        const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0) _exit(125);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
        if (!netns.empty()) {
            const int space = open(netnsPath.c_str(), O_RDONLY | O_CLOEXEC);
            if (space < 0 || setns(space, CLONE_NEWNET) != 0) {
                constexpr char kNoNamespace[] = "the client cannot enter its network namespace\n";
                [[maybe_unused]] const auto written = write(STDERR_FILENO, kNoNamespace, sizeof kNoNamespace - 1);
                _exit(125);
            }
            close(space);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    client_ = child;
    started_ = true;
}

bool TwoMachines::ClientEnded() {
    return Watch(false) != Verdict::Running;
}

void TwoMachines::StepUntilTheClientEnds(Player& host) {
    while (!ClientEnded()) {
        host.Step();
        // The host has nothing to do but answer, and the client may share its core.
        std::this_thread::sleep_for(kHostPause);
    }
}

std::string TwoMachines::HostAddress() const {
    return Environment("SHELTER_HOST_ADDRESS", "127.0.0.1");
}

std::string TwoMachines::BroadcastAddress() const {
    return Environment("SHELTER_BROADCAST_ADDRESS", "127.255.255.255");
}

TwoMachines::Verdict TwoMachines::Watch(bool wait) {
    if (client_ <= 0) return clientFailure_ ? Verdict::Failed : Verdict::Passed;
    int status = 0;
    const pid_t ended = waitpid(client_, &status, wait ? 0 : WNOHANG);
    if (ended == 0) return Verdict::Running;
    client_ = 0;
    if (ended < 0) {
        clientFailure_ = "was lost: " + std::string(std::strerror(errno));
        return Verdict::Failed;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Verdict::Passed;
    clientFailure_ = Describe(status);
    return Verdict::Failed;
}

void TwoMachines::EndClient(Clock::time_point deadline) {
    while (client_ > 0 && Watch(false) == Verdict::Running) {
        if (Clock::now() >= deadline) {
            kill(client_, SIGKILL);
            Watch(true);
            if (!HasFailure()) clientFailure_ = fmt::format("did not end within {} seconds", limitSeconds);
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void TwoMachines::FinishAsClient() {
    CheckAnnouncedErrorLines();
#ifdef SHELTER_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    const bool failed = HasFailure();
    std::fflush(stdout);
    std::fflush(stderr);
    // The rest of the body is the host's; the client's process ends here, without the tear-down of a test program.
    _exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

std::string TwoMachines::ClientOutput() const {
    std::ifstream file(scratch_.Path() / "client.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    const bool whole = std::getenv("SHELTER_TEST_LOG") || std::ssize(lines) <= kOutputTailLines;
    const auto from = whole ? lines.begin() : lines.end() - kOutputTailLines;
    return fmt::format("{}{}", whole ? "" : "...\n", fmt::join(from, lines.end(), "\n"));
}

Machine::Machine(std::uint64_t seed) : Player(engine_) {
    engine_.emplace(engine::EngineOptions{.folders = {dataFolder_.Path(), PackedContent()}, .seed = seed});
}
