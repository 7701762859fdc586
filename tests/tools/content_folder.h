/*
 * Writes a test's source files into a temporary folder, packs them there and gives the options to
 * run an engine on the result, so Pack comes before an engine is started.
 */
#pragma once

#include "engine/scene/engine.h"
#include "pack/packer.h"
#include "support/temp_folder.h"

/// A content folder of a test's own.
class ContentFolder {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    /// Adds or replaces these files, and packs.
    pack::PackReport Pack(const Files& files = {}) const {
        // Files of earlier calls stay, so a later call can change just one.
        for (const auto& [name, text] : files) root_.Write("content/" + name, text);
        return pack::PackContent({Source(), Output(), root_.Path() / "cache"});
    }

    std::filesystem::path Source() const { return root_.Path() / "content"; }
    std::filesystem::path Output() const { return root_.Path() / "packed"; }
    engine::EngineOptions Options() const { return {.folders = {root_.Path(), Output()}}; }

private:
    TempFolder root_;
};

inline std::string Svg(std::string_view attributes, std::string_view body) {
    return fmt::format("<svg xmlns='http://www.w3.org/2000/svg' {}>\n{}\n</svg>", attributes, body);
}
