#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

/// Pixels with straight alpha, the top row first.
class Image {
public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    /// A transparent image.
    Image(int width, int height);
    /// Throws a std::runtime_error when the bytes are not a PNG.
    static Image FromPng(std::string_view png);
    /// From 0xAARRGGBB words whose colours are multiplied by their alpha.
    static Image FromPremultiplied(int width, int height, const std::uint32_t* words);
    std::string ToPng() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel& At(int x, int y) { return pixels_[y * width_ + x]; }
    const Pixel& At(int x, int y) const { return pixels_[y * width_ + x]; }

    /// Gives transparent pixels the colour of their visible neighbours, so that filtering leaves no dark fringe.
    void BleedColors();
    /// Moves every pixel a share of the way towards that of an image of the same size.
    void Blend(const Image& other, float share);

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

}  // namespace pack
