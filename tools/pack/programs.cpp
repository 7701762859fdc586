/*
 * Runs other programs inside a temporary folder that lives as long as the object. A caller places
 * input at `File`, calls `Run`, which waits for the program to end, and then fetches the results
 * with `Read`. A program's messages go to a file in the same folder, from which `Run` takes its
 * error text.
 */
#include "pack/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace pack {
namespace {

constexpr const char* kOutputFile = "output.txt";

}  // namespace

Workbench::Workbench() {
    // mkdtemp writes the real name over the six X, so it needs a string it can change.
    std::string pattern = std::filesystem::temp_directory_path() / "shelter-pack-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder can be made");
    folder_ = pattern;
}

Workbench::~Workbench() {
    // The overload with an error code keeps the destructor from throwing over files that cannot be
    // removed.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string Workbench::Read(const std::string& name) const {
    auto bytes = engine::ReadFile(File(name));
    if (!bytes) throw std::runtime_error(fmt::format("{} was not made", name));
    return std::move(*bytes);
}

void Workbench::Run(std::vector<std::string> command) const {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: changing the folder first puts the output file
    // inside it, and the last one sends stdout to the same file as stderr.
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kOutputFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error) throw std::runtime_error(fmt::format("{} cannot be started: {}", command[0], std::strerror(error)));

    int status = 0;
    // A status of 0 means a normal exit with code 0; other codes and deaths by signal go on to the
    // throw.
    if (waitpid(child, &status, 0) == child && status == 0) return;
    const std::string output = Read(kOutputFile);
    throw std::runtime_error(fmt::format("{} failed: {}", command[0], engine::Split(engine::Trim(output), '\n')[0]));
}

}  // namespace pack
