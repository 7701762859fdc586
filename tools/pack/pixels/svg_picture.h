#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pack/pixels/image.h"

namespace pack {

/// A parsed SVG document. It can refer to no other file. Every failure throws a std::runtime_error.
class SvgPicture {
public:
    explicit SvgPicture(std::string_view text);

    /// Draws the element with this id where it lies in the document, or the whole document when the id is empty.
    Image Render(int width, int height, const std::string& id = {}) const;

private:
    std::shared_ptr<void> handle_;
};

}  // namespace pack
