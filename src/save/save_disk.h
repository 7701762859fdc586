#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Every file operation of saving and loading, so that a test can make each fail in turn. A failure throws.
class CSaveDisk {
public:
    using Path = std::filesystem::path;

    virtual ~CSaveDisk() = default;
    virtual void CreateFolder(const Path& folder);
    /// Sorted.
    virtual std::vector<std::string> ListNames(const Path& folder);
    virtual std::string Read(const Path& file);
    /// The bytes are on the disk when this returns.
    virtual void Write(const Path& file, std::string_view bytes);
    /// A missing file is no failure.
    virtual void Remove(const Path& file);
    /// Replaces `to` in one step.
    virtual void Rename(const Path& from, const Path& to);
    /// Makes the folder's renames and removals last through a loss of power.
    virtual void SyncFolder(const Path& folder);
};
