#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/engine.h"
#include "support/peer_process.h"
#include "support/player.h"
#include "support/temp_folder.h"

namespace engine {
class NetworkManager;
}  // namespace engine

/// A test that plays two machines, each a process of its own, which share nothing but the network. The body plays the
/// host in the test's process; `Client` starts the other process, which plays the client and ends:
///
///     TEST_F(TwoMachines, BothSeeTheTitle) {
///         Client([&] {
///             Game client(Seed());
///             client.Launch();
///             client.Screenshot("title");
///         });
///         Game host(Seed());
///         host.Launch();
///         host.Screenshot("title");
///         StepUntilTheClientEnds(host);
///     }
///
/// The other process is this test program again, running this test alone, so the body up to `Client` runs on both
/// machines: make no engine before it. Each side asserts on its own; the test fails when either side fails, crashes,
/// logs an error line that it did not expect, or runs past `limitSeconds`. A screenshot is saved as `<name>.host.png`
/// or `<name>.client.png`. Both machines play one seed and share a few free ports, chosen for this test alone.
///
/// As on real machines, each side plays at most 60 frames a real second, so that a limit in seconds means the same
/// on both sides and to the network.
class TwoMachines : public testing::Test {
public:
    /// The ports that a two-machine test may listen on.
    static constexpr int kPorts = 4;

    /// "host" or "client" inside a two-machine test, and empty elsewhere.
    static std::string_view ThisMachine();
    /// Each step of a `Player` calls it first. It waits until the frame is due, and on the host it throws at each step
    /// once the client has failed or the test has run past its limit, so that the host stops waiting for a client
    /// that is gone.
    static void BeforeFrame();
    /// How many times longer than its limit a wait may take in a test of two machines: 3 in the sanitizer builds,
    /// whose slowed processes fall behind 60 frames a second by different amounts, so that a side that keeps up
    /// counts its seconds faster than the one that it waits for; 1 in other builds and outside such a test.
    static float Slowness();

protected:
    TwoMachines();
    ~TwoMachines() override;
    void TearDown() override;

    /// On the host, starts the client's process and returns at once. In the client's process, plays it and ends the
    /// process with its verdict, so that nothing after this call runs there.
    void Client(const std::function<void()>& play);

    /// Ends the client's process at once, as when its machine is switched off: it says no goodbye, and how it ended
    /// no longer counts.
    void KillClient();
    /// Whether the client's process has ended.
    bool ClientEnded();
    /// Steps the host's frames, so that its side of the network stays up, until the client's process has ended. It
    /// first tells the client that the host has done its part.
    void StepUntilTheClientEnds(Player& host);
    /// On the client: whether the host has done its part and steps on only until the client ends. A client whose
    /// leaving ends the game under the host (a friend who leaves a trip for two) waits for it, since either machine may
    /// run behind the other.
    static bool HostHasDone();
    /// On the client: steps until the host has done its part.
    static void StepUntilTheHostHasDone(Player& client);

    /// A word of the test's own from the client to the host, outside the game's network, such as "it has seen the
    /// strike", so that the host holds on to what the client is to see until the client says that it has. The client
    /// says it again a few times a second until it ends, so that it arrives however late the host listens.
    static void TellTheHost(std::string_view szWord);
    /// On the host: whether the client has said that word yet.
    static bool HostHeard(std::string_view szWord);
    /// The same the other way, such as "the host has done": the host says it again a few times a second until the test
    /// ends, so that a client that must not leave the game under a host still playing waits until it has heard.
    static void TellTheClient(std::string_view szWord);
    /// On the client: whether the host has said that word yet.
    static bool ClientHeard(std::string_view szWord);

    /// The seed of both machines: SHELTER_TEST_SEED, or 1.
    std::uint64_t Seed() const { return seed_; }
    /// One of `kPorts` free ports, the same on both machines.
    int Port(int which = 0) const { return ports_.at(which); }
    /// Where the client reaches the host, and where a broadcast goes: loopback unless the environment names the
    /// addresses of two network namespaces (SHELTER_HOST_ADDRESS, SHELTER_BROADCAST_ADDRESS).
    static std::string HostAddress();
    /// A node "Network" in the active scene with this test's transport on `Port()`, with the lobby's time-out, and a
    /// network manager that reaches the host at `HostAddress()`, for a test that starts the host or the client itself.
    engine::NetworkManager& OpenNetwork() const;
    static std::string BroadcastAddress();

    /// Real seconds from the start of the test in which both machines must have finished, times `Slowness()`.
    float limitSeconds;

private:
    [[noreturn]] void FinishAsClient();
    PeerProcess::Clock::time_point Deadline() const;

    std::uint64_t seed_;
    /// Those of the test, and last the one on which the host hears the client's words.
    std::array<int, kPorts + 1> ports_{};
    struct sWords;
    std::shared_ptr<sWords> words_;
    PeerProcess::Clock::time_point start_;
    RealTimeFrames frames_;
    TempFolder scratch_;
    std::optional<PeerProcess> client_;
};

/// One machine of a two-machine test that needs only the engine: a data folder of its own, the test's seed, and a
/// player in front of it. The test registers its own classes with `engine::Registry::Shared()`.
class Machine : public Player {
public:
    explicit Machine(std::uint64_t seed);

    const TempFolder& DataFolder() const { return dataFolder_; }

private:
    TempFolder dataFolder_;
    std::optional<engine::Engine> engine_;
};
