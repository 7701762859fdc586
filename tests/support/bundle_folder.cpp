/*
 * Builds the files of a content folder in memory. A first pass writes the manifest text from the
 * bundles given; a second encodes each bundle and lists it in the index, which is encoded last
 * because it needs them all.
 */
#include "support/bundle_folder.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/message_pack.h"

std::string TestBundle::Encode() const {
    std::vector<engine::StoredAsset> assets;
    for (const auto& [key, text] : texts) assets.push_back({.key = key, .bytes = text});
    return engine::EncodeBundle(assets);
}

std::map<std::string, std::string> BundleFiles(std::vector<TestBundle> bundles) {
    std::string manifest;
    for (const TestBundle& bundle : bundles) {
        manifest += bundle.name + ":\n";
        for (const auto& [key, text] : bundle.texts) manifest += '\t' + key + '\n';
    }
    // Added after the first loop and before the second, so the manifest does not list itself but
    // does get a file and an index entry.
    bundles.push_back({"manifest", {{"Manifest.txt", manifest}}});

    std::map<std::string, std::string> files;
    engine::Value index;
    for (const TestBundle& bundle : bundles) {
        files[bundle.name] = bundle.Encode();
        engine::Value keys, dependencies;
        for (const auto& [key, text] : bundle.texts) keys.Append(key);
        for (const std::string& name : bundle.dependencies) dependencies.Append(name);
        engine::Value& listing = index.Set(bundle.name, {});
        // The version is worked out from the encoded bytes, so the file must be stored first.
        listing.Set("version", engine::BundleFileVersion(files[bundle.name]).ToString());
        listing.Set("keys", keys);
        listing.Set("dependencies", dependencies);
    }
    files[std::string(engine::kIndexBundleName)] = engine::EncodeBundle({{engine::kIndexKey, EncodeValue(index)}});
    return files;
}
