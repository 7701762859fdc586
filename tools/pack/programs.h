#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

/// A temporary folder in which other programs do some work. It is removed with this object.
class Workbench {
public:
    Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;
    ~Workbench();

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    /// The bytes of a file that a program has left here.
    std::string Read(const std::string& name) const;
    /// Runs a program in this folder, without a shell. When it fails, this throws with its complaint.
    void Run(std::vector<std::string> command) const;

private:
    std::filesystem::path folder_;
};

}  // namespace pack
