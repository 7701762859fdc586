#include "pack/sprites.h"
#include "pack/steps.h"

namespace pack {
namespace {

/// Raise the number when the same sources would now give other sprites.
constexpr std::string_view kArtRecipe = "art 2 ";

}  // namespace

// Each sprite keeps its own picture: the game gathers the pictures that it draws into atlases as it goes, so that what
// a place never shows takes no room on the graphics card.
void PackArt(Job& job) {
    const auto files = job.Files("art", ".svg");
    std::vector<PackedAssets> drawn(files.size());
    InParallel(files.size(), [&](std::size_t i) {
        job.Attempt(files[i]->Place(), [&] {
            drawn[i] = job.Cached(std::string(kArtRecipe) + files[i]->digest, [&] { return DrawSprites(*files[i]); });
        });
    });

    std::vector<std::pair<std::string, PackedAssets>> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (drawn[i].empty()) continue;
        const std::string bundle = files[i]->BundleName();
        auto folder = std::ranges::find(folders, bundle, &std::pair<std::string, PackedAssets>::first);
        if (folder == folders.end()) folder = folders.insert(folder, {bundle, {}});
        std::ranges::move(drawn[i], std::back_inserter(folder->second));
    }
    for (auto& [bundle, sprites] : folders) job.Add(bundle, std::move(sprites));
}

}  // namespace pack
