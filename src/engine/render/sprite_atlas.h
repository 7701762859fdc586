#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

/// The pages that hold the pictures of the sprites drawn so far, so that the card holds only what has been shown. A
/// picture keeps its place for the rest of the game, also when its sprite is unloaded and loaded again.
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
    /// gives no page.
    Place Find(std::string_view key, const std::string& png);

    /// The pages made so far, in their order.
    std::vector<std::shared_ptr<Texture>> Pages() const;

private:
    /// A stretch of the top edge of what a page has filled, from the bottom.
    struct Segment {
        int x, y, width;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        /// Empty for a page of one large picture.
        std::vector<Segment> skyline;
    };
    struct Stored {
        std::size_t digest;
        Place place;
    };

    /// A slot of this size, and its page.
    std::pair<std::size_t, PixelArea> MakeRoom(int width, int height);
    std::size_t AddPage(int width, int height, bool shared);

    std::vector<Page> pages_;
    std::map<std::string, Stored, std::less<>> placed_;
};

}  // namespace engine
