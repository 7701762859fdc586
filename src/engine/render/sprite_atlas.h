#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

/// The pages that hold the pictures of the sprites drawn so far, so that the card holds only what has been shown. A
/// picture keeps its place for the rest of the game, also when its sprite is unloaded and loaded again. Once a page is
/// on the card, only the card keeps its pixels: a part that is read again is painted from the pictures' PNGs.
class SpriteAtlas {
public:
    /// The side of a page. A larger picture has a page of its own.
    static constexpr int kPageSide = 1024;
    /// The border of repeated pixels around each picture, so that smooth filtering does not take in its neighbours.
    /// Pictures begin on a multiple of it, so that the cells by which a texture tells its opaque parts follow their
    /// edges.
    static constexpr int kMargin = 4;

    struct Place {
        std::shared_ptr<Texture> page;
        /// The picture's pixels in the page, from the bottom left, without the margin.
        PixelArea area;
    };

    /// Where the picture of this key is, putting it there first. A picture that cannot be read takes no room and
    /// gives no page; with `mayAddPage` false, neither does one that no page made so far has room for.
    Place Find(std::string_view key, std::shared_ptr<const std::string> png, bool mayAddPage = true);

    /// Whether a picture has been put there under this key.
    bool Holds(std::string_view key) const { return placed_.contains(key); }

    /// The pages made so far, in their order.
    std::vector<std::shared_ptr<Texture>> Pages() const;

private:
    /// A stretch of the top edge of what a page has filled, from the bottom.
    struct Segment {
        int x, y, width;
    };
    /// A picture as it lies in a page, with its margin, in the whole of its slot.
    struct Painted {
        PixelArea slot;
        std::shared_ptr<const std::string> png;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        /// Empty for a page of one large picture.
        std::vector<Segment> skyline;
        /// Shared with the page's texture, which paints itself again from them.
        std::shared_ptr<std::vector<Painted>> pictures;
    };
    struct Stored {
        std::size_t digest;
        Place place;
    };

    /// The picture that was painted again last, since the parts of one are often asked about one after another.
    struct LastPainted {
        std::shared_ptr<const std::string> png;
        std::vector<Pixel> rows;
    };

    /// Paints the parts of the pictures that lie in an area of their page, over clear pixels.
    static void PaintAgain(const std::vector<Painted>& pictures, LastPainted& last, PixelArea area,
                           std::span<Pixel> rows);
    /// A slot of this size, and its page; none when a page would have to be added and that is not allowed.
    std::optional<std::pair<std::size_t, PixelArea>> MakeRoom(int width, int height, bool mayAddPage);
    std::size_t AddPage(int width, int height, bool shared);

    std::vector<Page> pages_;
    std::shared_ptr<LastPainted> lastPainted_ = std::make_shared<LastPainted>();
    std::map<std::string, Stored, std::less<>> placed_;
};

}  // namespace engine
