/*
 * Converts pictures between PNG bytes, premultiplied words and rows of straight RGBA pixels, and
 * adjusts those pixels in place. `FromPng` and `ToPng` hand the pixel vector directly to libpng,
 * so `Pixel` has to remain four bytes in the order r, g, b, a. A new image starts out fully
 * transparent, and the conversions write over that.
 */
#include "pack/pixels/image.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace pack {

Image::Image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

Image Image::FromPng(std::string_view png) {
    png_image header{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&header, png.data(), png.size())) throw std::runtime_error(header.message);
    // Set between the two calls, this makes libpng convert whatever the file holds to 8-bit RGBA.
    header.format = PNG_FORMAT_RGBA;
    Image image(header.width, header.height);
    if (!png_image_finish_read(&header, nullptr, image.pixels_.data(), 0, nullptr)) {
        throw std::runtime_error(header.message);
    }
    return image;
}

Image Image::FromPremultiplied(int width, int height, const std::uint32_t* words) {
    Image image(width, height);
    for (Pixel& pixel : image.pixels_) {
        const std::uint32_t word = *words++;
        const std::uint32_t alpha = word >> 24;
        // The pixel stays transparent black, and the division below never meets a zero.
        if (alpha == 0) continue;
        const auto straight = [&](int shift) {
            // Half of alpha is added to round to the nearest: a channel of 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. A channel above its alpha would pass 255, hence the limit.
            return std::uint8_t(std::min(255u, ((word >> shift & 0xff) * 255 + alpha / 2) / alpha));
        };
        pixel = {straight(16), straight(8), straight(0), std::uint8_t(alpha)};
    }
    return image;
}

std::string Image::ToPng() const {
    png_image header{.version = PNG_IMAGE_VERSION,
                     .width = png_uint_32(width_),
                     .height = png_uint_32(height_),
                     .format = PNG_FORMAT_RGBA,
                     .flags = PNG_IMAGE_FLAG_FAST};
    // This is an upper bound; the write below sets `size` to the real length, and the rest is cut
    // off.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&header, png.data(), &size, 0, pixels_.data(), 0, nullptr)) {
        throw std::runtime_error(header.message);
    }
    return png.substr(0, size);
}

void Image::BleedColors() {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (At(x, y).a != 0) continue;
            int r = 0, g = 0, b = 0, weight = 0;
            for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height_ - 1); ++row) {
                for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width_ - 1); ++column) {
                    const Pixel& near = At(column, row);
                    r += near.r * near.a;
                    g += near.g * near.a;
                    b += near.b * near.a;
                    // Neighbours weigh by their alpha, so pixels already filled in, still at alpha
                    // 0, add nothing and colour spreads by one pixel only. Red 200 at alpha 255
                    // and red 100 at alpha 85 give 59500 / 340 = 175.
                    weight += near.a;
                }
            }
            if (weight > 0) At(x, y) = {std::uint8_t(r / weight), std::uint8_t(g / weight), std::uint8_t(b / weight)};
        }
    }
}

// The share has to lie between 0 and 1: from 100 to 200, a share of 0.25 gives 125.
void Image::Blend(const Image& other, float share) {
    const auto mix = [share](std::uint8_t from, std::uint8_t to) { return std::uint8_t(from + (to - from) * share); };
    std::ranges::transform(pixels_, other.pixels_, pixels_.begin(), [&](Pixel from, Pixel to) {
        return Pixel{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    });
}

}  // namespace pack
