/*
 * Holds a folder from two locks in one process and from forked children, since a lock must keep
 * out both. The children report back through an exit code or a pipe.
 */
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

using engine::FolderLock;

namespace {

/// Whether another process could hold the folder now.
bool AnotherProcessCouldHold(const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        FolderLock lock;
        // Leaves at once, so that the child neither runs on into the parent's tests nor destroys
        // objects copied from it.
        _exit(lock.TryHold(folder) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLock, KeepsAFolderToOneGameUntilItLetsGo) {
    TempFolder data;
    FolderLock first, second;

    ASSERT_TRUE(first.TryHold(data.Path()));
    EXPECT_FALSE(second.TryHold(data.Path()));
    EXPECT_FALSE(AnotherProcessCouldHold(data.Path()));

    first.Release();
    EXPECT_TRUE(AnotherProcessCouldHold(data.Path()));
    EXPECT_TRUE(second.TryHold(data.Path()));
}

TEST(FolderLock, AGameThatWasKilledLeavesTheFolderFree) {
    TempFolder data;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        FolderLock lock;
        const char held = lock.TryHold(data.Path()) ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    // Blocks until the child has tried for the folder; otherwise the parent might take it first.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    FolderLock lock;
    EXPECT_FALSE(lock.TryHold(data.Path()));

    kill(holder, SIGKILL);
    // A kill only sends the signal. Once the child has been waited for it has ended, and what it
    // held is released.
    waitpid(holder, nullptr, 0);

    EXPECT_TRUE(lock.TryHold(data.Path()));
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotTakeTheFileIsAnError) {
    EXPECT_THROW((void)FolderLock().TryHold("/nonexistent/folder"), std::system_error);
}

}  // namespace
