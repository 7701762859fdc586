#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "support/game/game_test.h"
#include "support/two_machines.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Where a sample's client writes its process id, so that the test can see that no process is left behind.
constexpr const char* kPidFileVariable = "SHELTER_SAMPLE_PID_FILE";

/// Whether the screenshot of this name was saved after that moment.
bool SavedSince(const std::string& name, std::filesystem::file_time_type moment) {
    const auto file = PackedContent().parent_path().parent_path() / "screenshots" / name;
    return std::filesystem::exists(file) && std::filesystem::last_write_time(file) >= moment;
}

TEST_F(TwoMachines, EachStartsThePackedGameOfItsOwn) {
    const auto start = std::filesystem::file_time_type::clock::now();
    Client([&] {
        Game client(Seed());
        client.Launch();
        client.Screenshot("two_machines/launch");
        EXPECT_TRUE(client.IsShown("Panel_Difficulty"));
        client.Click("Bt_Easy");
        EXPECT_FALSE(client.IsShown("Panel_Difficulty"));
    });
    Game host(Seed());
    host.Launch();
    host.Screenshot("two_machines/launch");
    StepUntilTheClientEnds(host);

    // The client's choice was made in a data folder of its own.
    EXPECT_TRUE(host.IsShown("Panel_Difficulty"));
    EXPECT_TRUE(SavedSince("two_machines/launch.host.png", start));
    EXPECT_TRUE(SavedSince("two_machines/launch.client.png", start));
}

TEST_F(TwoMachines, BothPlayOneSeedOnPortsOfTheirOwn) {
    const std::string ports = fmt::format("{} {} {} {}", Port(0), Port(1), Port(2), Port(3));
    Client([&] {
        EXPECT_EQ(ports, fmt::format("{} {} {} {}", Port(0), Port(1), Port(2), Port(3)));
        EXPECT_EQ(Seed(), 1u);
        EXPECT_EQ(ThisMachine(), "client");
    });
    EXPECT_EQ(ThisMachine(), "host");
    EXPECT_EQ(Seed(), 1u);
    for (int i = 0; i < kPorts; ++i) {
        EXPECT_GT(Port(i), 0);
        for (int j = 0; j < i; ++j) EXPECT_NE(Port(i), Port(j));
    }
}

// The host answers a client that it has heard, each side hears the other's word however late it listens, and the
// client hears when the host has done.
TEST_F(TwoMachines, HostAndClientHearEachOthersWords) {
    Client([&] {
        Machine client(Seed());
        TellTheHost("asked");
        client.StepUntil([] { return ClientHeard("answered"); }, 10);
        EXPECT_FALSE(ClientHeard("asked"));
        EXPECT_FALSE(HostHasDone()) << "before the host waits for this machine to end";
        client.StepUntil(HostHasDone, 10);
    });
    Machine host(Seed());
    host.StepUntil([] { return HostHeard("asked"); }, 10);
    EXPECT_FALSE(HostHeard("answered"));
    TellTheClient("answered");
    host.Pass(1);
    StepUntilTheClientEnds(host);
}

void RecordClientProcess() {
    if (const char* file = std::getenv(kPidFileVariable)) std::ofstream(file) << getpid();
}

// Samples of what must fail. Each runs in a program of its own, started by the test below.

TEST_F(TwoMachines, DISABLED_ClientFailsACheck) {
    Client([] { EXPECT_EQ(2 + 2, 5) << "the client's own check"; });
}

TEST_F(TwoMachines, DISABLED_ClientCrashes) {
    Client([] { std::abort(); });
}

TEST_F(TwoMachines, DISABLED_ClientLogsAnUnexpectedError) {
    Client([] { engine::LogError("the client's unexpected trouble"); });
}

TEST_F(TwoMachines, DISABLED_ClientMissesAnAnnouncedError) {
    Client([] { ExpectErrorLine("a trouble that never comes"); });
}

TEST_F(TwoMachines, DISABLED_ClientHangs) {
    limitSeconds = 2;
    Client([] {
        RecordClientProcess();
        for (;;) pause();
    });
}

TEST_F(TwoMachines, DISABLED_HostWaitsForAClientThatGivesUp) {
    Client([] { throw std::runtime_error("the client lost its way"); });
    Machine host(Seed());
    host.StepUntil([] { return false; }, 300);
}

TEST_F(TwoMachines, DISABLED_HostCrashesWhileTheClientPlays) {
    Client([] {
        RecordClientProcess();
        for (;;) pause();
    });
    const char* file = std::getenv(kPidFileVariable);
    while (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::abort();
}

struct Sample {
    const char* name;
    /// What the test program's output must say.
    const char* says;
    /// Whether the host lives to report its test as failed.
    bool reported = true;
};

class TwoMachinesThatFail : public testing::TestWithParam<Sample> {
protected:
    /// Runs the sample as a test program of its own, and gives its exit status and output.
    std::pair<int, std::string> RunSample() const {
        const std::string command =
            fmt::format("{}='{}' '{}' --gtest_filter=TwoMachines.DISABLED_{} --gtest_also_run_disabled_tests 2>&1",
                        kPidFileVariable, pidFile.string(), std::filesystem::read_symlink("/proc/self/exe").string(),
                        GetParam().name);
        FILE* program = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, program)) > 0;) output.append(buffer, read);
        return {pclose(program), output};
    }

    /// Whether the client of the sample, if it said who it was, is still running a moment after its host ended.
    bool ClientLivesOn() const {
        std::ifstream file(pidFile);
        pid_t pid = 0;
        if (!(file >> pid)) return false;
        for (const auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
            if (kill(pid, 0) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    TempFolder scratch;
    std::filesystem::path pidFile = scratch.Path() / "client.pid";
};

TEST_P(TwoMachinesThatFail, AsTheWholeTest) {
    const auto start = Clock::now();
    const auto [status, output] = RunSample();

    EXPECT_NE(status, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr(GetParam().says));
    if (GetParam().reported) EXPECT_THAT(output, testing::HasSubstr("[  FAILED  ] TwoMachines.DISABLED_"));
    EXPECT_FALSE(ClientLivesOn()) << "a client's process was left behind";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(60)) << "the failure took too long to be noticed";
}

INSTANTIATE_TEST_SUITE_P(
    , TwoMachinesThatFail,
    testing::Values(Sample{"ClientFailsACheck", "the client's own check"},
                    Sample{"ClientCrashes", "the client crashed with signal 6"},
                    Sample{"ClientLogsAnUnexpectedError", "error line: the client's unexpected trouble"},
                    Sample{"ClientMissesAnAnnouncedError", "no error line contained: a trouble that never comes"},
                    Sample{"ClientHangs", "the client did not end within 2 seconds"},
                    Sample{"HostWaitsForAClientThatGivesUp", "the client stopped: the client lost its way"},
                    Sample{"HostCrashesWhileTheClientPlays", "DISABLED_HostCrashesWhileTheClientPlays", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
