#pragma once

#include <filesystem>

namespace engine {

/// Keeps a folder to one running game: while it is held, a second hold on the same folder, from this process or
/// another, is refused. The system lets go of it when the process ends, however it ends, so a game that was killed
/// leaves no stale lock behind.
class FolderLock {
public:
    /// Holds `folder`, which must exist, through a file of its own inside it. False when another holds it already;
    /// it throws `std::system_error` when the file cannot be made or locked for any other reason.
    [[nodiscard]] bool TryHold(const std::filesystem::path& folder);
    /// Lets go of the folder, if held.
    void Release();

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    /// The name of the lock's file inside the folder.
    static constexpr const char* kFileName = ".shelter-running";

private:
    int file_ = -1;
};

}  // namespace engine
