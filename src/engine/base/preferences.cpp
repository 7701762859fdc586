/*
 * Keeps two in-memory key-value stores that are each filled from a file by `Open`. The preferences
 * hold typed values parsed from JSON; reads and changes touch only the map, and `Flush` writes the
 * whole map back when the changed flag is set. The settings hold plain text from "name = value"
 * lines and have no path back to disk.
 */
#include "engine/base/preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine {

Preferences& Preferences::Shared() {
    return Global<Preferences>();
}

void Preferences::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    changed_ = false;
    const auto text = ReadFile(file_);
    if (!text) return;

    // With exceptions off, unparsable text yields a discarded value, which is not an object
    // either, so broken JSON and a valid `[1]` both end in the warning.
    const auto stored = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!stored.is_object()) return LogWarning("{} is damaged; using the default preferences", file_.string());
    for (const auto& [key, value] : stored.items()) {
        // The stored type follows the JSON spelling: 1 becomes an int and 1.0 a float. Booleans,
        // nulls and nested values are skipped, so the next file written lacks them.
        if (value.is_number_integer()) values_[key] = value.get<int>();
        if (value.is_number_float()) values_[key] = value.get<float>();
        if (value.is_string()) values_[key] = value.get<std::string>();
    }
}

bool Preferences::Flush() {
    if (!changed_ || file_.empty()) return true;
    auto stored = nlohmann::json::object();
    for (const auto& [key, entry] : values_) std::visit([&](const auto& value) { stored[key] = value; }, entry);
    // A failed write leaves the flag set, so a later call tries again. The replace handler swaps
    // invalid UTF-8 for a substitute character, where the default one would throw.
    changed_ = !ReplaceFile(file_, stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (changed_) LogError("cannot write {}", file_.string());
    return !changed_;
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Entry value) {
    values_[std::string(key)] = std::move(value);
    changed_ = true;
}

void Preferences::Delete(std::string_view key) {
    // Or-ing keeps an earlier unsaved change when this key is missing.
    changed_ |= values_.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    values_.clear();
    changed_ = true;
}

Settings& Settings::Shared() {
    return Global<Settings>();
}

void Settings::Open(const std::filesystem::path& file) {
    values_.clear();
    int number = 0;
    for (const std::string& raw : Split(ReadFile(file).value_or(""), '\n')) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        if (const auto sign = line.find('='); sign != line.npos) {
            // Only the first "=" splits, so `a = b=c` sets `a` to `b=c`; a repeated name keeps its
            // last value.
            Override(Trim(line.substr(0, sign)), Trim(line.substr(sign + 1)));
        } else {
            // The line itself stays out of the log: it may hold a key.
            LogWarning("{}:{}: expected \"name = value\"", file.string(), number);
        }
    }
}

std::string Settings::Get(std::string_view name, std::string_view fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::string(fallback) : found->second;
}

void Settings::Override(std::string_view name, std::string_view value) {
    values_[std::string(name)] = value;
}

}  // namespace engine
