/*
 * Runs the built program as a child process and judges it from outside, by its exit code, its
 * output, its log and its preferences. A test calls Start, may wait for a line of output, and then
 * collects the child with Wait, WaitAtMost or Stop before it calls Start again, because the
 * fixture remembers one process at a time. Output goes to a file in the temporary home folder that
 * is emptied at each ordinary start, so a test reads the words of its latest run.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>
#include <thread>

#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "support/game/game_test.h"

using testing::HasSubstr;

namespace {

/// The built program in a process of its own, with a home folder and no display or sound card.
class Program : public testing::Test {
protected:
    ~Program() override {
        // The body of a destructor runs before the members are destroyed, so a child that is still
        // running is ended and collected while its home folder is still there.
        if (process_ > 0) Stop(SIGKILL);
    }

    /// With `bClosedStreams`, it starts with standard output and error closed, as a launcher may start it.
    void Start(std::vector<std::string> arguments, std::vector<std::string> environment = {},
               bool bClosedStreams = false) {
        // The first argument doubles as the path to launch, and posix_spawn does not search PATH,
        // so it must be the full path beside the packed content.
        arguments.insert(arguments.begin(), PackedContent().parent_path() / "shelter");
        // The child inherits none of the test's own variables: this list is its whole environment.
        // That is why a start without SDL_VIDEODRIVER finds no display, even on a desktop.
        environment.insert(environment.end(), {"HOME=" + home.Path().string(), "ALSOFT_DRIVERS=null"});
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        if (bClosedStreams) {
            posix_spawn_file_actions_addclose(&files, STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&files, STDERR_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
            // Standard error becomes a duplicate of standard output and shares its file position.
            // Opening the file twice would let the two streams write over each other.
            posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        }
        EXPECT_EQ(posix_spawn(&process_, arguments[0].c_str(), &files, nullptr, Pointers(arguments).data(),
                              Pointers(environment).data()),
                  0);
        posix_spawn_file_actions_destroy(&files);
    }

    /// The exit code, or -1 when it was killed.
    int Wait() {
        int status = -1;
        // The number is cleared as it is handed over, so a collected process is not signalled or
        // waited for again. With no child, status stays -1, which does not count as a normal exit,
        // and the result is -1.
        if (process_ > 0) waitpid(std::exchange(process_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The exit code once it has ended by itself, or -1 when it had to be killed after this long.
    int WaitAtMost(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs and its number once it has ended.
        // That second answer also collects the child and fills in status.
        while (process_ > 0 && waitpid(process_, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(10ms);
        }
        // After the deadline this returns 0 for a child that still runs, which is then killed. If
        // the loop has already collected the child, the call fails with -1 instead, and the status
        // read in the loop gives the exit code.
        if (process_ > 0 && waitpid(process_, &status, WNOHANG) == 0) return Stop(SIGKILL);
        process_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Stop(int signal) {
        // The check matters because kill with process 0 would signal the test's own process group.
        // A program that catches the signal and exits gives its own code here; one that the signal
        // kills gives -1.
        if (process_ > 0) kill(process_, signal);
        return Wait();
    }

    std::string Output() const { return engine::ReadFile(output_).value_or(""); }
    // Running out of time does not fail the test by itself; the caller's next checks have to show
    // it.
    void AwaitOutput(std::string_view text) const {
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (Output().find(text) == text.npos && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(10ms);
        }
    }

    TempFolder home;

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) pointers.push_back(text.data());
        // posix_spawn finds the end of both lists by a null pointer. The other pointers lead into
        // the strings themselves, so the vector passed in must stay alive and unchanged during the
        // call.
        pointers.push_back(nullptr);
        return pointers;
    }

    // Members are initialised in the order of their declaration, so this must stay below home,
    // whose path it uses.
    const std::filesystem::path output_ = home.Path() / "output";
    pid_t process_ = 0;
};

TEST_F(Program, ExplainsItself) {
    Start({"--help"});
    EXPECT_EQ(Wait(), 0);
    EXPECT_THAT(Output(), HasSubstr("--content-dir"));

    Start({"--version"});
    EXPECT_EQ(Wait(), 0);
    // The pattern has to match the entire output, so this also shows that nothing of the help text
    // is left from the run before.
    EXPECT_THAT(Output(), testing::MatchesRegex("shelter [0-9.]+\n"));
}

TEST_F(Program, SaysInOneLineWhyItCannotStart) {
    const std::string damaged = home.Write("damaged/AssetBundles", "rubbish").parent_path();
    // Each pair holds the arguments and a part of the expected message. /dev/null is not a folder,
    // so nothing can be created beneath it, and the last case passes no arguments and fails for
    // want of a display.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fly"}, "--fly"},
        {{"--language", "fr"}, "--language"},
        {{"--content-dir", "/nowhere"}, "no game content in /nowhere"},
        {{"--content-dir", damaged}, "no game content"},
        {{"--data-dir", "/dev/null/saves"}, "cannot be written to"},
        {{"--data-dir", home.Write("a file", "")}, "cannot be written to: Not a directory"},
        {{}, "no display"},
    };
    for (const auto& [arguments, reason] : cases) {
        Start(arguments);
        // Asking for more than 0 rejects a clean exit and also the -1 that Wait gives for a crash
        // by a signal.
        EXPECT_GT(Wait(), 0) << reason;
        EXPECT_THAT(Output(), HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(Output(), '\n'), 1) << Output();
    }
}

// Each is a start that could not go on: it must end, with the reason, rather than wait for ever.
TEST_F(Program, SaysWhyWhenItsContentLacksTablesTextsOrTheHomeScene) {
    const std::filesystem::path content = home.Path() / "content";
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"tables"}, "The table Material.csv is missing"},
        {{"text"}, "The texts cn.xml are missing"},
        {{"scenes_scene_bihusuo"}, "there is no scene \"scene_bihusuo\""},
    };
    for (const auto& [removed, reason] : cases) {
        // The copy is made afresh for each case; otherwise the bundles removed earlier would still
        // be missing and could cause the wrong message.
        std::filesystem::remove_all(content);
        std::filesystem::copy(PackedContent(), content);
        for (const std::string& bundle : removed) std::filesystem::remove(content / bundle);
        home.Write("data/preferences.json", R"({"GAME_DIFFICULTY": 0})");

        Start({"--content-dir", content, "--data-dir", home.Path() / "data"}, {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_GT(WaitAtMost(60s), 0) << Output();
        EXPECT_THAT(Output(), HasSubstr(reason));
    }
}

TEST_F(Program, PlaysWithTheDummyVideoDriverOnItsFirstStart) {
    Start({}, {"SDL_VIDEODRIVER=dummy"});
    AwaitOutput("The game is running");
    // Reaching the message is not enough: the game has to keep running for a while, and a crash by
    // a signal in these seconds turns the exit code into -1.
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(Stop(SIGTERM), 0) << Output();
}

TEST_F(Program, LogsNothingIntoTheFilesThatTakeTheNumbersOfClosedStandardStreams) {
    const auto log = home.Path() / ".local/share/shelter/shelter.log";
    Start({}, {"SDL_VIDEODRIVER=offscreen"}, true);
    const auto limit = std::chrono::steady_clock::now() + 60s;
    // Standard output is closed in this run, so the log file is polled in place of AwaitOutput.
    while (engine::ReadFile(log).value_or("").find("The game is running") == std::string::npos &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(Stop(SIGTERM), 0);
    const std::string written = engine::ReadFile(log).value_or("");
    EXPECT_THAT(written, HasSubstr("The game is ending"));
    const std::vector<std::string> lines = engine::Split(written, '\n');
    // A newly opened file gets the lowest free number, so with the streams closed the log could
    // become number 1 or 2 and receive printed messages as well. A line written twice would show
    // here: 40 lines with one repeated make a set of 39.
    EXPECT_EQ(std::set(lines.begin(), lines.end()).size(), lines.size()) << written;
}

TEST_F(Program, KeepsItsLogAndLanguageInTheDataFolderAndEndsCleanlyOnASignal) {
    const auto data = home.Path() / ".local/share/shelter";
    // The order counts: the first run's log becomes the previous one, which must lack the debug
    // lines, and the second run asks for them.
    const std::pair<int, std::vector<std::string>> runs[] = {{SIGINT, {"--language", "en"}},
                                                             {SIGTERM, {"--language", "en", "--debug-log"}}};
    for (const auto& [signal, arguments] : runs) {
        Start(arguments, {"SDL_VIDEODRIVER=offscreen"});
        AwaitOutput("The game is running");
        EXPECT_EQ(Stop(signal), 0) << Output();
        EXPECT_THAT(engine::ReadFile(data / "shelter.log"), testing::Optional(HasSubstr("The game is ending")));
    }
    // The log of the run before stays beside the new one; what only a developer needs is in the log when asked for.
    const std::string previous = engine::ReadFile(data / "shelter.previous.log").value_or("");
    EXPECT_THAT(previous, HasSubstr("The game is ending"));
    EXPECT_THAT(previous, testing::Not(HasSubstr("starts on the content")));
    EXPECT_THAT(engine::ReadFile(data / "shelter.log"), testing::Optional(HasSubstr("starts on the content")));

    engine::Preferences preferences;
    preferences.Open(data / "preferences.json");
    EXPECT_EQ(preferences.GetInt("LanguageType"), 2);
}

}  // namespace
