/*
 * Packs sprite pictures into shared texture pages and paints them there from their PNGs. Find
 * looks a key up and, for a new picture, has MakeRoom choose a slot along a page's skyline,
 * records the picture with the page and then paints it. Each page's texture holds a callback to
 * PaintAgain, which rebuilds any area of the page from the same list of pictures. Slots are never
 * given back.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include "engine/base/log.h"

namespace engine {
namespace {

// A segment to start at, by its index in the skyline, and the height at which the slot's lower
// edge rests. The index holds only until the skyline changes.
struct Spot {
    std::size_t segment;
    int y;
};

/// The lowest place for a slot of this size on a skyline, found at the start of a segment; the leftmost of equals.
template <class Skyline>
std::optional<Spot> LowestSpot(const Skyline& skyline, int width, int height) {
    std::optional<Spot> best;
    for (std::size_t first = 0; first < skyline.size(); ++first) {
        const int left = skyline[first].x;
        // Segments run from left to right, so once one start leaves too little width, the later
        // ones do too.
        if (left + width > SpriteAtlas::kPageSide) break;
        int y = 0;
        // The slot rests on the highest segment beneath any part of it; lower ground under it is
        // covered and lost to later slots.
        for (std::size_t i = first; i < skyline.size() && skyline[i].x < left + width; ++i)
            y = std::max(y, skyline[i].y);
        if (y + height <= SpriteAtlas::kPageSide && (!best || y < best->y)) best = Spot{first, y};
    }
    return best;
}

/// Raises the skyline under a slot put at a spot, and joins stretches of one height.
template <class Skyline>
void Raise(Skyline& skyline, Spot spot, int width, int height) {
    // On an empty page, a 40 by 24 slot turns {0, 0, 1024} into {0, 24, 40} and {40, 0, 984}. A
    // second such slot goes to x 40, and its segment joins the first as {0, 24, 80}.
    const int left = skyline[spot.segment].x, right = left + width;
    auto end = skyline.begin() + static_cast<std::ptrdiff_t>(spot.segment);
    while (end != skyline.end() && end->x + end->width <= right) ++end;
    // A segment that is only partly covered keeps the part to the right of the slot.
    if (end != skyline.end() && end->x < right) {
        end->width -= right - end->x;
        end->x = right;
    }
    const auto first = skyline.begin() + static_cast<std::ptrdiff_t>(spot.segment);
    // Erasing and inserting invalidate the iterators, so only the returned one may be used from
    // here on.
    auto placed = skyline.insert(skyline.erase(first, end), {left, spot.y + height, width});
    if (placed != skyline.begin() && std::prev(placed)->y == placed->y) {
        std::prev(placed)->width += placed->width;
        placed = std::prev(skyline.erase(placed));
    }
    if (std::next(placed) != skyline.end() && std::next(placed)->y == placed->y) {
        placed->width += std::next(placed)->width;
        skyline.erase(std::next(placed));
    }
}

// Rounds up to a multiple of the margin, so 38 becomes 40. With all slots of such sizes and the
// first at 0, every slot, and every picture one margin inside it, begins on a multiple too.
int Aligned(int side) {
    return (side + SpriteAtlas::kMargin - 1) / SpriteAtlas::kMargin * SpriteAtlas::kMargin;
}

/// Paints a picture's slot: the picture with its outermost pixels repeated all round, and clear pixels in what the
/// slot has over. The slot's lowest row is at `lowest`, and each next one `stride` pixels on.
void PaintSlot(std::string_view png, std::string_view key, int width, int height, PixelArea slot, Pixel* lowest,
               int stride) {
    constexpr int kMargin = SpriteAtlas::kMargin;
    const int outerWidth = width + 2 * kMargin, outerHeight = height + 2 * kMargin;
    const auto row = [&](int y) { return lowest + std::ptrdiff_t(y) * stride; };
    DecodePng(png, key, width, height, row(kMargin) + kMargin, stride);
    // The sides come before the rows above and below, which are copied at full outer width and so
    // take the corners from here.
    for (int y = kMargin; y < kMargin + height; ++y) {
        Pixel* const line = row(y);
        std::fill_n(line, kMargin, line[kMargin]);
        std::fill_n(line + kMargin + width, kMargin, line[kMargin + width - 1]);
    }
    for (int y = 0; y < kMargin; ++y) std::copy_n(row(kMargin), outerWidth, row(y));
    for (int y = kMargin + height; y < outerHeight; ++y) std::copy_n(row(kMargin + height - 1), outerWidth, row(y));
    // A picture 30 pixels wide takes 38 with its margins in a slot of 40, which leaves two columns
    // to clear. Every pixel of the slot must be written, since the target may hold an earlier
    // picture.
    for (int y = 0; y < outerHeight; ++y) std::fill_n(row(y) + outerWidth, slot.width - outerWidth, Pixel{});
    for (int y = outerHeight; y < slot.height; ++y) std::fill_n(row(y), slot.width, Pixel{});
}

}  // namespace

SpriteAtlas::Place SpriteAtlas::Find(std::string_view key, std::shared_ptr<const std::string> png, bool mayAddPage) {
    if (!png) return {};
    const std::size_t digest = std::hash<std::string>()(*png);
    const auto known = placed_.find(key);
    // The digest tells whether the PNG under this key has changed; a changed one gets a new slot,
    // and its entry is replaced below.
    if (known != placed_.end() && known->second.digest == digest) return known->second.place;

    int width = 0, height = 0;
    try {
        std::tie(width, height) = PngSize(*png);
    } catch (const std::exception& error) {
        LogError("The picture of the sprite \"{}\" is damaged: {}", key, error.what());
        return {};
    }

    const auto room = MakeRoom(Aligned(width + 2 * kMargin), Aligned(height + 2 * kMargin), mayAddPage);
    if (!room) return {};
    const auto [page, slot] = *room;
    // The page must know the picture before it takes its pixels, which it may have to paint again at once.
    pages_[page].pictures->push_back({slot, png});
    const std::shared_ptr<Texture>& texture = pages_[page].texture;
    // The picture is read straight into its place, since a copy on the way would take as long again.
    texture->PaintPixels(slot,
                         [&](Pixel* lowest, int stride) { PaintSlot(*png, key, width, height, slot, lowest, stride); });
    const Place place{texture, {slot.x + kMargin, slot.y + kMargin, width, height}};
    placed_.insert_or_assign(std::string(key), Stored{digest, place});
    return place;
}

void SpriteAtlas::PaintAgain(const std::vector<Painted>& pictures, LastPainted& last, PixelArea area,
                             std::span<Pixel> rows) {
    // The rows may hold anything on entry, and gaps between slots are painted by no picture.
    std::ranges::fill(rows, Pixel{});
    for (const auto& [slot, png] : pictures) {
        const int left = std::max(area.x, slot.x), right = std::min(area.x + area.width, slot.x + slot.width);
        const int bottom = std::max(area.y, slot.y), top = std::min(area.y + area.height, slot.y + slot.height);
        if (left >= right || bottom >= top) continue;
        // Comparing pointers is enough, since the PNG held here cannot be freed and its address
        // taken by another.
        if (last.png != png) {
            const auto [width, height] = PngSize(*png);
            last.png = png;
            last.rows.resize(std::size_t(slot.width) * slot.height);
            PaintSlot(*png, "", width, height, slot, last.rows.data(), slot.width);
        }
        const std::vector<Pixel>& painted = last.rows;
        for (int y = bottom; y < top; ++y) {
            // Both buffers start at their own corner. For a slot at x 40 and an area from 32 to
            // 48, eight pixels go from slot column 0 to area column 8.
            std::copy_n(&painted[std::size_t(y - slot.y) * slot.width + (left - slot.x)], right - left,
                        &rows[std::size_t(y - area.y) * area.width + (left - area.x)]);
        }
    }
}

std::vector<std::shared_ptr<Texture>> SpriteAtlas::Pages() const {
    std::vector<std::shared_ptr<Texture>> pages;
    for (const Page& page : pages_) pages.push_back(page.texture);
    return pages;
}

std::optional<std::pair<std::size_t, PixelArea>> SpriteAtlas::MakeRoom(int width, int height, bool mayAddPage) {
    if (width > kPageSide || height > kPageSide) {
        if (!mayAddPage) return std::nullopt;
        return std::pair{AddPage(width, height, false), PixelArea{0, 0, width, height}};
    }
    // The pages are tried in order, and one step past the last adds a page, where a slot of at
    // most the page's side is sure to fit.
    for (std::size_t index = 0; index <= pages_.size(); ++index) {
        if (index == pages_.size() && !mayAddPage) return std::nullopt;
        if (index == pages_.size()) AddPage(kPageSide, kPageSide, true);
        // Taken only after AddPage, which may move the pages in memory.
        auto& skyline = pages_[index].skyline;
        if (const auto spot = LowestSpot(skyline, width, height)) {
            // The slot must be read before Raise, which replaces the segment it comes from.
            const PixelArea slot{skyline[spot->segment].x, spot->y, width, height};
            Raise(skyline, *spot, width, height);
            return std::pair{index, slot};
        }
    }
    return std::nullopt;
}

std::size_t SpriteAtlas::AddPage(int width, int height, bool shared) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->key = fmt::format("sprite page {}", pages_.size());
    auto pictures = std::make_shared<std::vector<Painted>>();
    // The callback shares the picture list, so it still finds it when pages_ grows, and sees
    // pictures added later. All pages share one last painted picture.
    texture->KeepOnlyOnCard([pictures, last = lastPainted_](PixelArea area, std::span<Pixel> rows) {
        PaintAgain(*pictures, *last, area, rows);
    });
    Page& page = pages_.emplace_back(Page{std::move(texture), {}, std::move(pictures)});
    // Without a segment, LowestSpot finds nothing, so a page made for one large picture takes no
    // others.
    if (shared) page.skyline.push_back({0, 0, width});
    return pages_.size() - 1;
}

}  // namespace engine
