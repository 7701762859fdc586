#pragma once

#include <memory>
#include <optional>

#include "save/db_game_world.h"
#include "save/save_disk.h"

/// The files of one user's save. The save is only ever replaced by a rename, so it is whole wherever the game stops.
/// It touches no shared state, so the save thread may use a copy. Every failure throws.
class CSaveFolder {
public:
    CSaveFolder(std::filesystem::path folder, std::string szKey, std::shared_ptr<CSaveDisk> pDisk);

    /// Writes the temporary save, names the marker after it, and puts it in the save's place.
    void Write(const sDBGameWorld& world) const;
    /// Finishes a replacement that was interrupted, and reads. A plain save of this user is scrambled on the way.
    sDBGameWorld Read(std::int64_t nUserID) const;
    /// The displayed game time in the save.
    int ReadGameTime() const;
    /// Whether the temporary save was written in full and named by the marker, or is a whole first save stopped before
    /// its marker was made, but never put in the save's place. It is then the newest world, and Read puts it there.
    /// False when the folder cannot be read.
    bool HasUnfinishedSave() const;
    /// Whether there is no save, but a whole temporary one that the marker names otherwise. The first save would
    /// delete it, so it is kept aside instead. False when the folder cannot be read.
    bool HasStrayTempSave() const;
    /// Copies the save to a name that no later save will touch, and gives the path of the copy of the newest world.
    /// Without a save, it copies a stray temporary one.
    std::filesystem::path KeepAside() const;

private:
    bool IsFirstSaveWithoutMarker() const;
    bool ReadsAsASave(const std::filesystem::path& file) const;
    bool Exists(const std::filesystem::path& file) const;
    std::optional<std::string> FindMarker() const;
    /// The empty text when the file cannot be read.
    std::string DigestOf(const std::filesystem::path& file) const;
    /// The digest that the marker names, when the temporary save has it: a save written in full but not yet in place.
    std::optional<std::string> WholeTempDigest() const;
    void FinishInterruptedSave() const;
    std::filesystem::path KeepCopy(std::string_view bytes) const;
    void Replace(const std::filesystem::path& file, std::string_view bytes) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_save;
    std::filesystem::path m_temp;
    std::string m_szKey;
    std::shared_ptr<CSaveDisk> m_pDisk;
};
