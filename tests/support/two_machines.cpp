#include "support/two_machines.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/base/strings.h"
#include "engine/net/network_manager.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "support/log_watch.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define SHELTER_LEAK_CHECK 1
#endif
#endif

namespace {

// What the host tells the client's process, which is this program again, running this one test.
constexpr const char* kMachineVariable = "SHELTER_MACHINE";
constexpr const char* kPortsVariable = "SHELTER_MACHINE_PORTS";
constexpr const char* kSeedVariable = "SHELTER_TEST_SEED";
/// Set by a script that gives each machine a network namespace of its own: the client's process enters this one.
constexpr const char* kClientNamespaceVariable = "SHELTER_CLIENT_NETNS";

constexpr float kLimitSeconds = 180;
/// How long a machine hears nothing from the other before it drops it: the lobby's own, which lets a machine stall
/// for a few seconds while it saves a picture or loads.
constexpr float kSilenceSeconds = 10;
/// How long a client may go on once the host has failed, before it is stopped.
constexpr auto kGraceAfterHostFailure = std::chrono::seconds(5);
/// How much of a failed client's output a failure shows.
constexpr int kOutputTailLines = 200;
constexpr int kWholeOutput = 1'000'000;

TwoMachines* active = nullptr;

/// What the host tells the client once it has done its part.
constexpr std::string_view kHostHasDone = "the host has done";

/// Real seconds between the client's sayings of its words.
constexpr auto kSayAgainEvery = std::chrono::milliseconds(200);

/// What a limit is stretched by in this build, for a failure to say.
std::string Stretched() {
    const float slowness = TwoMachines::Slowness();
    return slowness > 1 ? fmt::format(" (times {} in this build)", slowness) : std::string();
}

bool IsClientProcess() {
    const char* machine = std::getenv(kMachineVariable);
    return machine && std::string_view(machine) == "client";
}

std::string Environment(const char* name, const char* otherwise) {
    const char* given = std::getenv(name);
    return given && *given ? given : otherwise;
}

std::uint64_t SeedOfTest() {
    const std::string given = Environment(kSeedVariable, "1");
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(given.c_str(), &end, 10);
    if (*end != '\0') throw std::runtime_error(fmt::format("{}={} is not a seed", kSeedVariable, given));
    return seed;
}

constexpr int kAllPorts = TwoMachines::kPorts + 1;

std::array<int, kAllPorts> ChooseFreePorts() {
    const std::vector<int> free = FreeUdpPorts(kAllPorts);
    std::array<int, kAllPorts> ports{};
    std::ranges::copy(free, ports.begin());
    return ports;
}

std::array<int, kAllPorts> PortsOfHost() {
    std::array<int, kAllPorts> ports{};
    const std::vector<std::string> parts = engine::Split(Environment(kPortsVariable, ""), ',');
    if (parts.size() != ports.size()) {
        throw std::runtime_error(fmt::format("{} does not hold the ports", kPortsVariable));
    }
    for (std::size_t i = 0; i < ports.size(); ++i) ports[i] = std::stoi(parts[i]);
    return ports;
}

}  // namespace

/// The words of a test between the client and the host, as datagrams to and from the host's last port.
struct TwoMachines::sWords {
    int nSocket = -1;
    /// Where this machine's words go: the host's port, or on the host wherever the client's words come from, which it
    /// knows once it has heard the first.
    sockaddr_in to{};
    bool bKnowsWhere = false;
    bool bHost = false;
    std::vector<std::string> listSaid;
    PeerProcess::Clock::time_point lastSaid{};
    std::set<std::string, std::less<>> setHeard;

    ~sWords() {
        if (nSocket >= 0) close(nSocket);
    }
    /// On the host: listens on that port. On the client: sends to the host there, and hears its answers.
    sWords(bool bOnHost, int nPort) : bHost(bOnHost) {
        nSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (nSocket < 0) throw std::runtime_error("no socket for the test's words");
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(nPort));
        if (bHost) {
            to.sin_addr.s_addr = htonl(INADDR_ANY);
            if (bind(nSocket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
                throw std::runtime_error("cannot listen for the test's words");
            }
        } else if (inet_pton(AF_INET, HostAddress().c_str(), &to.sin_addr) != 1) {
            throw std::runtime_error("the host's address is no address: " + HostAddress());
        } else {
            bKnowsWhere = true;
        }
    }
    void SayAll() {
        lastSaid = PeerProcess::Clock::now();
        if (!bKnowsWhere) return;
        const auto say = [&](std::string_view szWord) {
            sendto(nSocket, szWord.data(), szWord.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        };
        // An empty word shows the host where the client hears, before the client has anything to say.
        if (!bHost) say("");
        for (const std::string& szWord : listSaid) say(szWord);
    }
    void Listen() {
        char buffer[512];
        for (;;) {
            sockaddr_in from{};
            socklen_t nFrom = sizeof from;
            const ssize_t nGot =
                recvfrom(nSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &nFrom);
            if (nGot < 0) return;
            if (bHost && nFrom == sizeof from) {
                to = from;
                bKnowsWhere = true;
            }
            if (nGot > 0) setHeard.emplace(buffer, static_cast<std::size_t>(nGot));
        }
    }
};

void TwoMachines::TellTheHost(std::string_view szWord) {
    if (!active || !IsClientProcess()) throw std::logic_error("only a test's client tells its host");
    if (!active->words_) active->words_ = std::make_shared<sWords>(false, active->ports_.back());
    active->words_->listSaid.emplace_back(szWord);
    active->words_->SayAll();
}

bool TwoMachines::HostHeard(std::string_view szWord) {
    if (!active || IsClientProcess() || !active->words_) throw std::logic_error("only a test's host hears its client");
    active->words_->Listen();
    return active->words_->setHeard.contains(szWord);
}

void TwoMachines::TellTheClient(std::string_view szWord) {
    if (!active || IsClientProcess() || !active->words_) throw std::logic_error("only a test's host tells its client");
    active->words_->Listen();
    active->words_->listSaid.emplace_back(szWord);
    active->words_->SayAll();
}

bool TwoMachines::ClientHeard(std::string_view szWord) {
    if (!active || !IsClientProcess()) throw std::logic_error("only a test's client hears its host");
    if (!active->words_) active->words_ = std::make_shared<sWords>(false, active->ports_.back());
    active->words_->Listen();
    return active->words_->setHeard.contains(szWord);
}

std::string_view TwoMachines::ThisMachine() {
    if (IsClientProcess()) return "client";
    return active ? "host" : "";
}

void TwoMachines::BeforeFrame() {
    if (!active) return;
    active->frames_.Wait();
    if (active->words_ && PeerProcess::Clock::now() - active->words_->lastSaid > kSayAgainEvery) {
        // The host hears first, so that it knows where the client is to hear its own words.
        if (!IsClientProcess()) active->words_->Listen();
        active->words_->SayAll();
    }
    if (IsClientProcess() || !active->client_) return;
    // At every frame from then on, not once: a walk that takes a failed step for something in its way and tries
    // again must not carry the host on, over a network that has lost its other end.
    if (!active->client_->Running() && active->client_->Failure()) {
        throw std::runtime_error("the client " + *active->client_->Failure());
    }
    if (PeerProcess::Clock::now() > active->Deadline()) {
        throw std::runtime_error(
            fmt::format("the two machines ran past {} seconds{}", active->limitSeconds, Stretched()));
    }
}

TwoMachines::TwoMachines()
    : limitSeconds(kLimitSeconds),
      seed_(SeedOfTest()),
      ports_(IsClientProcess() ? PortsOfHost() : ChooseFreePorts()),
      start_(PeerProcess::Clock::now()) {
    active = this;
}

TwoMachines::~TwoMachines() {
    active = nullptr;
}

void TwoMachines::TearDown() {
    if (!client_) return;
    const bool hostFailed = HasFailure();
    const bool ended = client_->EndBy(hostFailed ? PeerProcess::Clock::now() + kGraceAfterHostFailure : Deadline());
    const bool log = std::getenv("SHELTER_TEST_LOG") != nullptr;
    const auto& failure = client_->Failure();
    if (!ended && !hostFailed) {
        ADD_FAILURE() << "the client did not end within " << limitSeconds << " seconds" << Stretched()
                      << ". What it printed:\n"
                      << client_->Output(log ? kWholeOutput : kOutputTailLines);
    } else if (ended && failure) {
        ADD_FAILURE() << "the client " << *failure << " (both machines played seed " << seed_
                      << "; SHELTER_TEST_SEED replays it). What it printed:\n"
                      << client_->Output(log ? kWholeOutput : kOutputTailLines);
    } else if (log) {
        std::fprintf(stderr, "What the client printed:\n%s\n", client_->Output(kWholeOutput).c_str());
    }
    client_.reset();
}

void TwoMachines::Client(const std::function<void()>& play) {
    if (IsClientProcess()) {
        try {
            // Shows the host at once where its words are to go.
            words_ = std::make_shared<sWords>(false, ports_.back());
            words_->SayAll();
            play();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "the client stopped: " << failure.what();
        } catch (...) {
            ADD_FAILURE() << "the client stopped on an exception of unknown type";
        }
        FinishAsClient();
    }
    if (client_) throw std::logic_error("a test has one client");
    words_ = std::make_shared<sWords>(true, ports_.back());

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    client_.emplace(PeerProcess::Options{
        .args = {fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name()),
                 "--gtest_also_run_disabled_tests", "--gtest_color=no"},
        .environment = {fmt::format("{}=client", kMachineVariable),
                        fmt::format("{}={}", kPortsVariable, fmt::join(ports_, ",")),
                        fmt::format("{}={}", kSeedVariable, seed_),
                        // A runner that shards the tests must not shard this one away from its client.
                        "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"},
        .output = scratch_.Path() / "client.log",
        .networkNamespace = Environment(kClientNamespaceVariable, ""),
    });
}

void TwoMachines::KillClient() {
    client_.reset();
}

bool TwoMachines::ClientEnded() {
    return !client_ || !client_->Running();
}

void TwoMachines::StepUntilTheClientEnds(Player& host) {
    if (words_ && !IsClientProcess()) TellTheClient(kHostHasDone);
    while (!ClientEnded()) host.Step();
}

bool TwoMachines::HostHasDone() {
    return ClientHeard(kHostHasDone);
}

void TwoMachines::StepUntilTheHostHasDone(Player& client) {
    while (!HostHasDone()) client.Step();
}

std::string TwoMachines::HostAddress() {
    return Environment("SHELTER_HOST_ADDRESS", "127.0.0.1");
}

engine::NetworkManager& TwoMachines::OpenNetwork() const {
    engine::Node& node = engine::Node::Create("Network");
    node.Add<engine::EnetTransport>([&](engine::EnetTransport& transport) {
        transport.port = Port();
        transport.timeoutSeconds = kSilenceSeconds * Slowness();
    });
    return node.Add<engine::NetworkManager>(
        [&](engine::NetworkManager& manager) { manager.networkAddress = HostAddress(); });
}

std::string TwoMachines::BroadcastAddress() {
    return Environment("SHELTER_BROADCAST_ADDRESS", "127.255.255.255");
}

float TwoMachines::Slowness() {
    if (!active) return 1;
#ifdef SHELTER_SANITIZED
    return 3;
#else
    return 1;
#endif
}

PeerProcess::Clock::time_point TwoMachines::Deadline() const {
    return start_ + std::chrono::duration_cast<PeerProcess::Clock::duration>(
                        std::chrono::duration<float>(limitSeconds * Slowness()));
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

Machine::Machine(std::uint64_t seed) : Player(engine_) {
    engine_.emplace(engine::EngineOptions{.folders = {dataFolder_.Path(), PackedContent()}, .seed = seed});
}
