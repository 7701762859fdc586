/*
 * Fetches the texts of tables and language files from the packed assets or, while the authoring
 * setting names a folder, from loose files below it. The setting is read again at each call, so it
 * may change between two loads. A table is searched for by name through all the subfolders of its
 * folder, whereas a language file is read at one fixed path.
 */
#include "data/text_source.h"

#include <filesystem>
#include <stdexcept>

#include "core/asset_mgr.h"
#include "core/file_server.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"

namespace fs = std::filesystem;

namespace {

fs::path AuthoringFolder() {
    return engine::Settings::Shared().Get(kAuthoringFolderSetting);
}

std::optional<std::string> LoadTextAsset(const std::string& szName) {
    const auto pText = CAssetMgr::Instance().Get<engine::TextAsset>(szName);
    return pText ? std::optional(pText->text) : std::nullopt;
}

/// Of several files with that whole name, the one whose path sorts first.
fs::path FindFile(const fs::path& folder, const std::string& szName) {
    fs::path found;
    std::error_code error;
    // With the error code, a missing folder ends the walk at once instead of throwing, and the
    // result is an empty path.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A directory walk has no set order, so comparing the paths is what makes the pick
        // repeatable.
        if (it->path().filename() == szName && (found.empty() || it->path() < found)) found = it->path();
    }
    return found;
}

}  // namespace

std::optional<std::string> LoadTableText(const std::string& szName) {
    const fs::path project = AuthoringFolder();
    if (project.empty()) return LoadTextAsset(szName);
    BaseCore::CTextLoader loader;
    if (!loader.LoadFile(FindFile(project / kAuthoringTableFolder, szName))) return std::nullopt;
    return loader.GetContent();
}

std::optional<std::string> LoadLanguageText(const std::string& szName) {
    const fs::path project = AuthoringFolder();
    if (project.empty()) return LoadTextAsset(szName);
    const fs::path file = project / kAuthoringLanguageFolder / szName;
    auto szBytes = engine::ReadFile(file);
    if (!szBytes) throw std::runtime_error("cannot read " + file.string());
    return szBytes;
}
