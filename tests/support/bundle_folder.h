#pragma once

#include <map>
#include <string>
#include <vector>

/// A bundle of text assets, for tests that need one that the packer would not make.
struct TestBundle {
    std::string name;
    std::map<std::string, std::string> texts;
    std::vector<std::string> dependencies;

    std::string Encode() const;
};

/// The files of a content folder by their names: these bundles, their index and their manifest.
std::map<std::string, std::string> BundleFiles(std::vector<TestBundle> bundles);
