#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// What the player has chosen, kept in "preferences.json" in the data folder and flushed when the game ends.
/// A key of another type reads as the default.
class Preferences {
public:
    /// The process's one set, made on first use; empty until `Open`.
    static Preferences& Shared();

    /// Reads the file. A damaged one gives the defaults and a warning.
    void Open(std::filesystem::path file);
    /// Replaces the file atomically, if anything has changed. A failure is logged.
    bool Flush();

    /// The fallback for a key that is missing or holds another type; no number is converted to another kind.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetText(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const { return values_.contains(key); }

    /// In memory until `Flush`; a key changes its type with the value.
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetText(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    /// In memory until `Flush`; nothing for a missing key.
    void Delete(std::string_view key);
    void DeleteAll();

private:
    using Entry = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Entry value);

    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> values_;
    bool changed_ = false;
};

/// Keys and addresses, from the "name = value" lines of "settings.ini" in the data folder. The game only reads that
/// file, so wiping the preferences cannot orphan a save.
class Settings {
public:
    /// The process's one set, made on first use; empty until `Open`.
    static Settings& Shared();

    /// Replaces every setting with the file's. A missing file gives none; blank lines and lines that start with "#"
    /// are skipped, and any other line without "=" is warned of by its number alone.
    void Open(const std::filesystem::path& file);
    /// The fallback for a name that is not set.
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    /// Changes a setting for this run alone.
    void Override(std::string_view name, std::string_view value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
