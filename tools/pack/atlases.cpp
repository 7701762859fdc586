/*
 * Draws the sprites of each SVG file and packs those of one bundle into shared atlas pages.
 * Drawing is cached per file and packing per bundle, so a changed file is redrawn alone but has
 * its whole bundle packed again. Within a bundle the sprites are sorted by height, arranged on
 * shelves, and pasted page by page while their info is rewritten to point at the atlas.
 */
#include "engine/assets/message_pack.h"
#include "pack/pixels/image.h"
#include "pack/sprites.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::Value;

/// Raise the number when the same sources would now give other sprites or atlases.
constexpr std::string_view kArtRecipe = "art 1 ";

/// A sprite's room in an atlas, margins included.
struct Slot {
    // Points into the bundle's sprite list, which must not grow or move until the atlases are
    // filled.
    PackedAsset* sprite;
    Value info;
    int width, height;
    int left = 0, top = 0;
};

struct Page {
    std::vector<Slot> slots;
    int width = 0, height = 0;
};

/// The tallest first.
std::vector<Slot> MakeSlots(PackedAssets& sprites) {
    // Equal heights keep the order of the sprites, so the same input gives the same layout.
    std::multimap<int, Slot, std::greater<>> byHeight;
    for (PackedAsset& sprite : sprites) {
        Value info = engine::DecodeValue(sprite.info);
        const int width = info.At("rect").AsList()[2].AsInt() + 2 * kSpriteMargin;
        const int height = info.At("rect").AsList()[3].AsInt() + 2 * kSpriteMargin;
        byHeight.emplace(height, Slot{&sprite, std::move(info), width, height});
    }
    std::vector<Slot> slots;
    for (auto& [height, slot] : byHeight) slots.push_back(std::move(slot));
    return slots;
}

/// Puts each slot on the first shelf with room for it; the tallest slot of a shelf opens it.
std::vector<Page> Arrange(std::vector<Slot> slots) {
    struct Shelf {
        // An index, since `pages` may move its elements when it grows.
        std::size_t page;
        int top;
        int filled = 0;
    };
    std::vector<Page> pages;
    std::vector<Shelf> shelves;
    // With a side of 100, slots of 60x50, 50x40 and 40x30 (width by height) go to (0, 0), then to
    // (0, 50), as 60 + 50 is too wide for the first shelf, then to (60, 0), as 60 + 40 just fits.
    for (Slot& slot : slots) {
        auto shelf = std::ranges::find_if(shelves, [&](auto& held) { return held.filled + slot.width <= kAtlasSide; });
        if (shelf == shelves.end()) {
            auto page =
                std::ranges::find_if(pages, [&](auto& held) { return held.height + slot.height <= kAtlasSide; });
            if (page == pages.end()) page = pages.emplace(page);
            shelf = shelves.insert(shelf, {std::size_t(page - pages.begin()), page->height});
            // The shelf keeps the height of its first slot for good; this works only because no
            // later slot is taller.
            page->height += slot.height;
        }
        slot.left = std::exchange(shelf->filled, shelf->filled + slot.width);
        slot.top = shelf->top;
        Page& page = pages[shelf->page];
        page.width = std::max(page.width, shelf->filled);
        page.slots.push_back(std::move(slot));
    }
    return pages;
}

/// Moves the sprites' pixels into an atlas, and tells each sprite where they went.
PackedAsset FillAtlas(const std::string& key, Page& page) {
    Image atlas(page.width, page.height);
    for (Slot& slot : page.slots) {
        // Takes the sprite's own picture away, as its pixels now live in the atlas.
        const Image image = Image::FromPng(std::exchange(slot.sprite->bytes, {}));
        const int left = slot.left + kSpriteMargin, top = slot.top + kSpriteMargin;
        atlas.Paste(image, left, top, kSpriteMargin);

        Value rect;
        for (const int number : {left, top, image.Width(), image.Height()}) rect.Append(number);
        slot.info.Set("rect", std::move(rect));
        slot.info.Set("atlas", key);
        slot.sprite->info = engine::EncodeValue(slot.info);
    }
    return {.key = key, .bytes = atlas.ToPng()};
}

PackedAssets WithAtlases(const std::string& bundle, PackedAssets sprites) {
    std::vector<Page> pages = Arrange(MakeSlots(sprites));
    PackedAssets atlases(pages.size());
    InParallel(pages.size(),
               [&](std::size_t i) { atlases[i] = FillAtlas(fmt::format("{}_{}.atlas", bundle, i), pages[i]); });
    std::ranges::move(atlases, std::back_inserter(sprites));
    return sprites;
}

}  // namespace

void PackArt(Job& job) {
    const auto files = job.Files("art", ".svg");
    std::vector<PackedAssets> drawn(files.size());
    InParallel(files.size(), [&](std::size_t i) {
        job.Attempt(files[i]->Place(), [&] {
            drawn[i] = job.Cached(std::string(kArtRecipe) + files[i]->digest, [&] { return DrawSprites(*files[i]); });
        });
    });

    struct Folder {
        std::string bundle;
        std::string recipe = std::string(kArtRecipe) + "atlases ";
        PackedAssets sprites;
    };
    std::vector<Folder> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (drawn[i].empty()) continue;
        const std::string bundle = files[i]->BundleName();
        auto folder = std::ranges::find(folders, bundle, &Folder::bundle);
        if (folder == folders.end()) folder = folders.insert(folder, {bundle});
        // The digests name the sources behind the atlases, so a file that is changed, added or
        // removed gives another cache key.
        folder->recipe += files[i]->digest;
        std::ranges::move(drawn[i], std::back_inserter(folder->sprites));
    }
    InParallel(folders.size(), [&](std::size_t i) {
        Folder& folder = folders[i];
        // Empties the folder's sprites, so it can run only once for each folder.
        const auto pack = [&] { return WithAtlases(folder.bundle, std::move(folder.sprites)); };
        job.Add(folder.bundle, job.Cached(folder.recipe, pack));
    });
}

}  // namespace pack
