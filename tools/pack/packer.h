#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct PackFolders {
    std::filesystem::path source;
    std::filesystem::path output;
    /// Keeps the results of single steps between runs; it can be deleted at any time.
    std::filesystem::path cache;
};

struct PackReport {
    /// "file:line: reason". With any fault, the output stays as it was.
    std::vector<std::string> faults;
    /// How many results were not in the cache.
    int remade = 0;
    /// The bundles whose files have changed.
    std::vector<std::string> written;
};

/// Turns a content folder into bundles, their index and the manifest. It throws when a folder cannot be used.
PackReport PackContent(const PackFolders& folders);

}  // namespace pack
