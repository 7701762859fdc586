/*
 * Makes a uniquely named folder under the system's temporary directory, fills it on request, and
 * deletes it with its contents.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "shelter-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Takes the error of a failed removal, which would otherwise throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
