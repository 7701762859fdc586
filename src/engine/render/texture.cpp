#include "engine/render/texture.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t>& LastRevision() {
    static std::atomic<std::uint64_t> last{0};
    return last;
}

std::uint64_t NextRevision() {
    return ++LastRevision();
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPngWidthAt = 16;
constexpr std::size_t kPngHeightAt = 20;
constexpr std::uint32_t kLongestSide = 16384;
/// The side of a cell of the opacity map, in pixels.
constexpr int kOpacityCell = 4;
/// A change to part of a picture gives a new revision to the squares of this many pixels that it meets.
constexpr int kRevisionCell = 32;
enum : std::uint8_t { kTransparent, kMixed, kOpaque };
/// A cell's opacity is in its low bits; the others tell whether each of its rows, or columns, is of one colour.
enum : std::uint8_t { kOpacityBits = 3, kRowsEven = 4, kColumnsEven = 8 };
constexpr std::size_t kMostAnswers = 4096;

/// A ramp may differ from a straight line by this much in each channel.
constexpr int kRampLeeway = 1;
/// How much a ramp may change from one pixel to the next, so that where filtering flattens its ends, in half a pixel
/// of the picture, it differs from the line by little more than that either.
constexpr int kSteepestRamp = 3;

/// The answer for this area, found once until the texture changes.
template <class Answer, class Find>
std::optional<Answer> Remembered(std::map<std::array<float, 4>, std::optional<Answer>>& answers, const Rect& uv,
                                 Find find) {
    const std::array key{uv.min.x, uv.min.y, uv.max.x, uv.max.y};
    if (const auto known = answers.find(key); known != answers.end()) return known->second;
    if (answers.size() >= kMostAnswers) answers.clear();
    return answers[key] = find();
}

/// The map of cells of a picture of that size, and an area of it in pixels, from its lower left corner.
struct CellArea {
    int columns, rows;
    Vec2 low, high;
};

CellArea CellsOf(int width, int height, const Rect& uv) {
    return {(width + kOpacityCell - 1) / kOpacityCell, (height + kOpacityCell - 1) / kOpacityCell,
            glm::min(uv.min, uv.max) * Vec2(width, height), glm::max(uv.min, uv.max) * Vec2(width, height)};
}

/// The same part of an area that may run backwards, as its own corners do.
Rect Oriented(Rect part, const Rect& uv) {
    if (uv.min.x > uv.max.x) std::swap(part.min.x, part.max.x);
    if (uv.min.y > uv.max.y) std::swap(part.min.y, part.max.y);
    return part;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint32_t Bits(const Pixel& pixel) {
    return std::bit_cast<std::uint32_t>(pixel);
}

int ReadPngSide(std::string_view png, std::size_t at) {
    if (!png.starts_with(kPngSignature) || png.size() < at + 4) throw std::runtime_error("the picture is no PNG");
    std::uint32_t side = 0;
    for (const unsigned char byte : png.substr(at, 4)) side = side << 8 | byte;
    if (side == 0 || side > kLongestSide) throw std::runtime_error("the picture has an impossible size");
    return static_cast<int>(side);
}

/// A surface has its top row first.
void* RowFromBottom(const SDL_Surface& surface, int y) {
    return static_cast<char*>(surface.pixels) + (surface.h - 1 - y) * surface.pitch;
}

/// The bytes of a stored PNG as libpng reads them, with what went wrong.
struct PngSource {
    std::string_view bytes;
    std::size_t at = 0;
    char error[128] = "";
};

void ReadPngBytes(png_structp reader, png_bytep into, png_size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(reader));
    if (count > source.bytes.size() - source.at) png_error(reader, "the picture ends too soon");
    std::memcpy(into, source.bytes.data() + source.at, count);
    source.at += count;
}

void StopReadingPng(png_structp reader, png_const_charp message) {
    auto& source = *static_cast<PngSource*>(png_get_error_ptr(reader));
    std::snprintf(source.error, sizeof source.error, "%s", message);
    png_longjmp(reader, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

enum class PngRead { kDone, kOtherKind, kDamaged };

/// Reads a PNG of 8-bit straight RGBA, as the packer writes them, row by row into place; any other kind is left to
/// SDL_image, which turns it into that. Only plain locals live here, since an error in libpng jumps back to the start.
PngRead ReadPlainPng(png_structp reader, png_infop info, int width, int height, Pixel* lowest, int stride) {
    if (setjmp(png_jmpbuf(reader))) return PngRead::kDamaged;
    png_read_info(reader, info);
    png_uint_32 fileWidth = 0, fileHeight = 0;
    int depth = 0, colours = 0, interlace = 0;
    png_get_IHDR(reader, info, &fileWidth, &fileHeight, &depth, &colours, &interlace, nullptr, nullptr);
    if (depth != 8 || colours != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE) return PngRead::kOtherKind;
    if (fileWidth != png_uint_32(width) || fileHeight != png_uint_32(height)) png_error(reader, "its size changed");
    for (int y = height - 1; y >= 0; --y)
        png_read_row(reader, reinterpret_cast<png_bytep>(lowest + std::ptrdiff_t(y) * stride), nullptr);
    png_read_end(reader, nullptr);
    return PngRead::kDone;
}

/// Reads any PNG that SDL_image knows into place; false, with SDL's error, when it cannot.
bool ReadPngWithSdl(std::string_view png, int width, int height, Pixel* lowest, int stride) {
    Surface rgba(IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG"),
                 SDL_FreeSurface);
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32)
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w != width || rgba->h != height) return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(lowest + std::ptrdiff_t(y) * stride, RowFromBottom(*rgba, y), width * sizeof(Pixel));
    return true;
}

void ClearRows(int width, int height, Pixel* lowest, int stride) {
    for (int y = 0; y < height; ++y) std::fill_n(lowest + std::ptrdiff_t(y) * stride, width, Pixel{});
}

std::uint8_t ToByte(float share) {
    return share >= 1 ? 255 : share > 0 ? static_cast<std::uint8_t>(share * 255 + 0.5f) : 0;
}

}  // namespace

std::pair<int, int> PngSize(std::string_view png) {
    return {ReadPngSide(png, kPngWidthAt), ReadPngSide(png, kPngHeightAt)};
}

void DecodePng(std::string_view png, std::string_view key, int width, int height, Pixel* lowest, int stride) {
    PngSource source{png};
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, StopReadingPng, IgnorePngWarning);
    png_infop info = reader ? png_create_info_struct(reader) : nullptr;
    PngRead read = PngRead::kOtherKind;
    if (info) {
        png_set_read_fn(reader, &source, ReadPngBytes);
        read = ReadPlainPng(reader, info, width, height, lowest, stride);
    }
    png_destroy_read_struct(reader ? &reader : nullptr, info ? &info : nullptr, nullptr);
    if (read == PngRead::kDone) return;
    if (read == PngRead::kOtherKind && ReadPngWithSdl(png, width, height, lowest, stride)) return;
    ClearRows(width, height, lowest, stride);
    LogError("The picture \"{}\" is damaged: {}", key, read == PngRead::kDamaged ? source.error : SDL_GetError());
}

Pixel* ClearPixels::allocate(std::size_t count) {
    // A large block comes straight from the system, which clears it as it is first touched.
    void* const pixels = std::calloc(count, sizeof(Pixel));
    if (!pixels) throw std::bad_alloc();
    return static_cast<Pixel*>(pixels);
}

void ClearPixels::deallocate(Pixel* pixels, std::size_t /*count*/) {
    std::free(pixels);
}

Pixel Pixel::From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Texture::Texture(int width, int height, Pixel fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      revision_(NextRevision()),
      pixels_(fill == Pixel{} ? decltype(pixels_)(std::size_t(width_) * height_)
                              : decltype(pixels_)(std::size_t(width_) * height_, fill)) {
    // What is known of every pixel needs no look at them, which for a new page of the atlas would take a while.
    const auto [columns, rows, low, high] = CellsOf(width_, height_, {});
    const std::uint8_t opacity = fill.a == 255 ? kOpaque : fill.a == 0 ? kTransparent : kMixed;
    cells_.assign(std::size_t(columns) * rows, opacity | kRowsEven | kColumnsEven);
}

Texture::Texture(std::string png)
    : width_(ReadPngSide(png, kPngWidthAt)),
      height_(ReadPngSide(png, kPngHeightAt)),
      revision_(NextRevision()),
      png_(std::move(png)) {}

Texture::~Texture() = default;

Color Texture::GetPixel(int x, int y) const {
    return ReadArea({std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1), 1, 1}).At(0, 0).ToColor();
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const Pixel pixel = Pixel::From(color);
    SetPixels({x, y, 1, 1}, std::span(&pixel, 1));
}

void Texture::SetPixels(PixelArea area, std::span<const Pixel> rows) {
    if (area.width <= 0 || area.height <= 0) return;
    if (area.x < 0 || area.y < 0 || area.width > width_ - area.x || area.height > height_ - area.y ||
        rows.size() != std::size_t(area.width) * area.height) {
        throw std::out_of_range("the pixels do not fit the texture");
    }
    if (pixels_.empty() && repaint_) {
        patches_.push_back({area, std::vector<Pixel>(rows.begin(), rows.end())});
    } else {
        Decode();
        for (int row = 0; row < area.height; ++row) {
            std::copy_n(&rows[row * area.width], area.width, &pixels_[(area.y + row) * width_ + area.x]);
        }
    }
    MarkChanged(area);
}

void Texture::PaintPixels(PixelArea area, const std::function<void(Pixel* lowest, int stride)>& paint) {
    if (area.width <= 0 || area.height <= 0) return;
    if (area.x < 0 || area.y < 0 || area.width > width_ - area.x || area.height > height_ - area.y)
        throw std::out_of_range("the pixels do not fit the texture");
    if (pixels_.empty() && repaint_) {
        Patch& patch = patches_.emplace_back(Patch{area, std::vector<Pixel>(std::size_t(area.width) * area.height)});
        paint(patch.rows.data(), area.width);
    } else {
        Decode();
        paint(&pixels_[std::size_t(area.y) * width_ + area.x], width_);
    }
    MarkChanged(area);
}

std::span<const Pixel> Texture::Pixels() const {
    Decode();
    return pixels_;
}

void Texture::KeepOnlyOnCard(Repaint repaint) {
    repaint_ = std::move(repaint);
}

Texture::AreaPixels Texture::ReadArea(PixelArea area) const {
    if (area.width <= 0 || area.height <= 0) return {};
    if (pixels_.empty() && !repaint_) Decode();
    if (!pixels_.empty()) return {{}, &pixels_[std::size_t(area.y) * width_ + area.x], width_};
    // A change that the card may not have yet is at hand; anything else is painted again.
    for (auto patch = patches_.rbegin(); patch != patches_.rend(); ++patch) {
        const PixelArea& within = patch->area;
        if (area.x >= within.x && area.y >= within.y && area.x + area.width <= within.x + within.width &&
            area.y + area.height <= within.y + within.height) {
            return {
                {}, &patch->rows[std::size_t(area.y - within.y) * within.width + (area.x - within.x)], within.width};
        }
    }
    AreaPixels read{std::vector<Pixel>(std::size_t(area.width) * area.height)};
    repaint_(area, read.painted);
    read.first = read.painted.data();
    read.stride = area.width;
    return read;
}

void Texture::LetPixelsGo() const {
    if (!repaint_ || changedFrom_ < changedTo_) return;
    if (std::ranges::any_of(patches_, [](const Patch& patch) { return !patch.sent; })) return;
    patches_.clear();
    decltype(pixels_)().swap(pixels_);
}

std::string Texture::ToPng() const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(RowFromBottom(*surface, y), &Pixels()[y * width_], width_ * sizeof(Pixel));
    }

    std::string png;
    SDL_RWops output{};
    output.hidden.unknown.data1 = &png;
    output.write = [](SDL_RWops* self, const void* bytes, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    if (IMG_SavePNG_RW(surface.get(), &output, 0) != 0) throw std::runtime_error(SDL_GetError());
    return png;
}

std::optional<Rect> Texture::OpaquePart(const Rect& uv) const {
    return Remembered(opaqueAnswers_, uv, [&] { return FindOpaquePart(uv); });
}

std::optional<Rect> Texture::PaintedPart(const Rect& uv) const {
    return Remembered(paintedAnswers_, uv, [&] { return FindPaintedPart(uv); });
}

std::optional<Rect> Texture::OpaqueCore(const Rect& uv) const {
    return Remembered(coreAnswers_, uv, [&] { return FindOpaqueCore(uv); });
}

std::optional<Texture::Ramp> Texture::RampOf(const Rect& uv) const {
    return Remembered(rampAnswers_, uv, [&] { return FindRamp(uv); });
}

std::optional<Texture::Ramp> Texture::FindRamp(const Rect& uv) const {
    const Vec2 low = glm::min(uv.min, uv.max) * Vec2(width_, height_);
    const Vec2 high = glm::max(uv.min, uv.max) * Vec2(width_, height_);
    // The pixels that the area covers, and beyond them the ones that filtering takes in at its edges.
    const std::array<int, 2> first{FloorToInt(low.x), FloorToInt(low.y)}, end{CeilToInt(high.x), CeilToInt(high.y)};
    const std::array<int, 2> size{width_, height_};
    const int readX = std::max(0, first[0] - 1), readY = std::max(0, first[1] - 1);
    const PixelArea read{readX, readY, std::min(width_, end[0] + 1) - readX, std::min(height_, end[1] + 1) - readY};
    if (read.width <= 0 || read.height <= 0) return std::nullopt;
    MapCells();
    std::optional<AreaPixels> pixels;
    for (const int axis : {1, 0}) {
        const int across = 1 - axis;
        if (end[axis] - first[axis] < 2 || end[across] <= first[across]) continue;
        const int from = std::max(0, first[axis] - 1), to = std::min(size[axis], end[axis] + 1);
        const int acrossFrom = std::max(0, first[across] - 1), acrossTo = std::min(size[across], end[across] + 1);
        // The map of cells can tell that the lines are not even without a look at the pixels, which may have to be
        // painted again.
        if (!CellsHaveEvenLines(axis, {from, to}, {acrossFrom, acrossTo})) continue;
        if (!pixels) pixels = ReadArea(read);
        const auto at = [&](int along, int side) {
            return axis == 1 ? pixels->At(side - read.x, along - read.y) : pixels->At(along - read.x, side - read.y);
        };
        const auto line = [&](int along) {
            for (int side = acrossFrom + 1; side < acrossTo; ++side) {
                if (at(along, side) != at(along, acrossFrom)) return false;
            }
            return true;
        };
        const Pixel a = at(first[axis], acrossFrom), b = at(end[axis] - 1, acrossFrom);
        const auto channels = [](Pixel p) { return std::array<int, 4>{p.r, p.g, p.b, p.a}; };
        const auto near = [&](Pixel p, const std::array<float, 4>& expected, float leeway) {
            const auto got = channels(p);
            for (int c = 0; c < 4; ++c) {
                if (std::abs(got[c] - expected[c]) > leeway) return false;
            }
            return true;
        };
        const auto ca = channels(a), cb = channels(b);
        const float steps = float(end[axis] - 1 - first[axis]);
        const auto straight = [&](int along) {
            std::array<float, 4> expected;
            const float t = float(std::clamp(along, first[axis], end[axis] - 1) - first[axis]) / steps;
            for (int c = 0; c < 4; ++c) expected[c] = float(ca[c]) + float(cb[c] - ca[c]) * t;
            return expected;
        };
        bool even = true;
        for (int c = 0; c < 4; ++c) even &= float(std::abs(cb[c] - ca[c])) <= kSteepestRamp * steps;
        for (int along = from; even && along < to; ++along) {
            // The pixels beyond the ends may repeat them, as the atlas's borders do.
            const float leeway = along < first[axis] || along >= end[axis] ? kSteepestRamp : kRampLeeway;
            even = line(along) && near(at(along, acrossFrom), straight(along), leeway);
        }
        if (!even) continue;
        const bool backwards = uv.min[axis] > uv.max[axis];
        return Ramp{axis, backwards ? b : a, backwards ? a : b};
    }
    return std::nullopt;
}

bool Texture::CellsHaveEvenLines(int axis, std::array<int, 2> along, std::array<int, 2> across) const {
    const int columns = CellsOf(width_, height_, {}).columns;
    const auto& [xs, ys] = axis == 1 ? std::pair(across, along) : std::pair(along, across);
    const std::uint8_t even = axis == 1 ? kRowsEven : kColumnsEven;
    // Only the cells wholly inside count: a line may be even only within the area.
    for (int row = (ys[0] + kOpacityCell - 1) / kOpacityCell; row < ys[1] / kOpacityCell; ++row) {
        for (int column = (xs[0] + kOpacityCell - 1) / kOpacityCell; column < xs[1] / kOpacityCell; ++column) {
            if (!(cells_[std::size_t(row) * columns + column] & even)) return false;
        }
    }
    return true;
}

void Texture::MapCells() const {
    if (!cells_.empty()) return;
    const CellArea whole = CellsOf(width_, height_, {});
    cells_.assign(std::size_t(whole.columns) * whole.rows, kMixed);
    UpdateOpacity({0, 0, width_, height_});
}

std::optional<Rect> Texture::FindPaintedPart(const Rect& uv) const {
    MapCells();
    const auto [columns, rows, low, high] = CellsOf(width_, height_, uv);
    // Smooth filtering reaches a pixel beyond the area.
    const int firstColumn = std::max(0, FloorToInt((low.x - 1) / kOpacityCell));
    const int firstRow = std::max(0, FloorToInt((low.y - 1) / kOpacityCell));
    const int endColumn = std::min(columns, CeilToInt((high.x + 1) / kOpacityCell));
    const int endRow = std::min(rows, CeilToInt((high.y + 1) / kOpacityCell));
    int left = endColumn, bottom = endRow, right = firstColumn - 1, top = firstRow - 1;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            if ((cells_[std::size_t(row) * columns + column] & kOpacityBits) == kTransparent) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }
    }
    if (right < left) return std::nullopt;
    const Vec2 from = glm::max(low, Vec2(left, bottom) * float(kOpacityCell) - 1.0f);
    const Vec2 to = glm::min(high, Vec2(right + 1, top + 1) * float(kOpacityCell) + 1.0f);
    if (from.x >= to.x || from.y >= to.y) return std::nullopt;
    return Oriented({from / Vec2(width_, height_), to / Vec2(width_, height_)}, uv);
}

std::optional<Rect> Texture::FindOpaquePart(const Rect& uv) const {
    MapCells();
    const auto [columns, rows, low, high] = CellsOf(width_, height_, uv);
    const auto allOpaque = [&](int firstColumn, int firstRow, int endColumn, int endRow) {
        if (firstColumn < 0 || firstRow < 0 || endColumn > columns || endRow > rows || firstColumn >= endColumn ||
            firstRow >= endRow) {
            return false;
        }
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = firstColumn; column < endColumn; ++column) {
                if ((cells_[std::size_t(row) * columns + column] & kOpacityBits) != kOpaque) return false;
            }
        }
        return true;
    };
    // Smooth filtering takes in the neighbours of a pixel, so they must be opaque too.
    if (allOpaque(FloorToInt((low.x - 1) / kOpacityCell), FloorToInt((low.y - 1) / kOpacityCell),
                  CeilToInt((high.x + 1) / kOpacityCell), CeilToInt((high.y + 1) / kOpacityCell))) {
        return uv;
    }
    // Otherwise the cells wholly inside, less a pixel all round.
    const int firstColumn = CeilToInt((low.x + 1) / kOpacityCell), endColumn = FloorToInt((high.x - 1) / kOpacityCell);
    const int firstRow = CeilToInt((low.y + 1) / kOpacityCell), endRow = FloorToInt((high.y - 1) / kOpacityCell);
    if (!allOpaque(firstColumn, firstRow, endColumn, endRow)) return std::nullopt;
    const Vec2 cell = Vec2(kOpacityCell) / Vec2(width_, height_);
    return Oriented({Vec2(firstColumn, firstRow) * cell, Vec2(endColumn, endRow) * cell}, uv);
}

std::optional<Rect> Texture::FindOpaqueCore(const Rect& uv) const {
    MapCells();
    const auto [columns, rows, low, high] = CellsOf(width_, height_, uv);
    const int firstColumn = std::max(0, CeilToInt(low.x / kOpacityCell));
    const int endColumn = std::min(columns, FloorToInt(high.x / kOpacityCell));
    const int firstRow = std::max(0, CeilToInt(low.y / kOpacityCell));
    const int endRow = std::min(rows, FloorToInt(high.y / kOpacityCell));
    if (firstColumn >= endColumn || firstRow >= endRow) return std::nullopt;
    // The largest rectangle of opaque cells: row by row, each column's run of opaque cells ending in the row, and the
    // widest stretch of columns whose runs reach a height.
    std::vector<int> runs(std::size_t(endColumn - firstColumn) + 1, 0);
    std::vector<int> rising;
    int bestArea = 0;
    std::array<int, 4> best{};  // left, bottom, right and top, in cells
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            int& run = runs[std::size_t(column - firstColumn)];
            run = (cells_[std::size_t(row) * columns + column] & kOpacityBits) == kOpaque ? run + 1 : 0;
        }
        rising.clear();
        for (int at = 0; at < static_cast<int>(runs.size()); ++at) {
            while (!rising.empty() && runs[std::size_t(rising.back())] >= runs[std::size_t(at)]) {
                const int height = runs[std::size_t(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (height * (at - left) > bestArea) {
                    bestArea = height * (at - left);
                    best = {firstColumn + left, row + 1 - height, firstColumn + at, row + 1};
                }
            }
            rising.push_back(at);
        }
    }
    if (bestArea == 0) return std::nullopt;
    // Smooth filtering reaches a pixel beyond each drawn one, and a little more keeps rounding out of it.
    constexpr float kFilterReach = 1.25f;
    const Vec2 from = Vec2(best[0], best[1]) * float(kOpacityCell) + kFilterReach;
    const Vec2 to = Vec2(best[2], best[3]) * float(kOpacityCell) - kFilterReach;
    if (from.x >= to.x || from.y >= to.y) return std::nullopt;
    return Oriented({from / Vec2(width_, height_), to / Vec2(width_, height_)}, uv);
}

void Texture::UpdateOpacity(PixelArea area) const {
    // An answer about a part of the picture that the change does not reach, by a cell and a pixel of filtering, holds.
    const Vec2 size(width_, height_);
    const auto reached = [&](const auto& answer) {
        const std::array<float, 4>& key = answer.first;
        const Vec2 low = glm::min(Vec2(key[0], key[1]), Vec2(key[2], key[3])) * size - float(kOpacityCell + 1);
        const Vec2 high = glm::max(Vec2(key[0], key[1]), Vec2(key[2], key[3])) * size + float(kOpacityCell + 1);
        return low.x < float(area.x + area.width) && float(area.x) < high.x && low.y < float(area.y + area.height) &&
               float(area.y) < high.y;
    };
    std::erase_if(opaqueAnswers_, reached);
    std::erase_if(paintedAnswers_, reached);
    std::erase_if(coreAnswers_, reached);
    std::erase_if(rampAnswers_, reached);
    if (cells_.empty()) return;
    const int columns = CellsOf(width_, height_, {}).columns;
    const int firstCellRow = std::max(area.y, 0) / kOpacityCell, firstCellColumn = std::max(area.x, 0) / kOpacityCell;
    const int lastCellRow = std::min(area.y + area.height - 1, height_ - 1) / kOpacityCell;
    const int lastCellColumn = std::min(area.x + area.width - 1, width_ - 1) / kOpacityCell;
    const PixelArea cellArea{firstCellColumn * kOpacityCell, firstCellRow * kOpacityCell,
                             std::min(width_, (lastCellColumn + 1) * kOpacityCell) - firstCellColumn * kOpacityCell,
                             std::min(height_, (lastCellRow + 1) * kOpacityCell) - firstCellRow * kOpacityCell};
    const AreaPixels pixels = ReadArea(cellArea);
    for (int cellRow = firstCellRow; cellRow <= lastCellRow; ++cellRow) {
        for (int column = firstCellColumn; column <= lastCellColumn; ++column) {
            bool opaque = true, transparent = true, rowsEven = true, columnsEven = true;
            const int left = column * kOpacityCell - cellArea.x, bottom = cellRow * kOpacityCell - cellArea.y;
            const int right = std::min(width_, (column + 1) * kOpacityCell) - cellArea.x;
            const int top = std::min(height_, (cellRow + 1) * kOpacityCell) - cellArea.y;
            const Pixel* lowest = &pixels.At(left, bottom);
            for (int y = bottom; y < top; ++y) {
                const Pixel* row = &pixels.At(left, y);
                for (int x = 0; x < right - left; ++x) {
                    opaque &= row[x].a == 255;
                    transparent &= row[x].a == 0;
                    rowsEven &= Bits(row[x]) == Bits(row[0]);
                    columnsEven &= Bits(row[x]) == Bits(lowest[x]);
                }
            }
            const std::uint8_t opacity = opaque ? kOpaque : transparent ? kTransparent : kMixed;
            cells_[std::size_t(cellRow) * columns + column] =
                opacity | (rowsEven ? kRowsEven : 0) | (columnsEven ? kColumnsEven : 0);
        }
    }
}

void Texture::Decode() const {
    if (!pixels_.empty()) return;
    pixels_.resize(std::size_t(width_) * height_);
    if (repaint_) {
        repaint_({0, 0, width_, height_}, pixels_);
        // The patches are in what is painted again; what of them the card lacks goes with the changed rows.
        for (const Patch& patch : std::exchange(patches_, {})) {
            if (!patch.sent) NoteChangedRows(patch.area);
        }
        return;
    }
    DecodePng(png_, key, width_, height_, pixels_.data(), width_);
}

void Texture::MarkChanged(PixelArea area) {
    NoteRevision(area);
    // Once changed, the pixels are the picture and the stored one is out of date.
    std::string().swap(png_);
    if (!pixels_.empty()) NoteChangedRows(area);
    if (area.x > 0 || area.y > 0 || area.width < width_ || area.height < height_) return UpdateOpacity(area);
    // A new picture in place of the whole is mapped only when it is asked about, as a frame read back never is.
    cells_.clear();
    opaqueAnswers_.clear();
    paintedAnswers_.clear();
    coreAnswers_.clear();
    rampAnswers_.clear();
}

void Texture::NoteRevision(PixelArea area) {
    if (area.x <= 0 && area.y <= 0 && area.width >= width_ && area.height >= height_) {
        revision_ = NextRevision();
        cellRevisions_.clear();
        return;
    }
    const int columns = (width_ + kRevisionCell - 1) / kRevisionCell;
    if (cellRevisions_.empty())
        cellRevisions_.assign(std::size_t(columns) * ((height_ + kRevisionCell - 1) / kRevisionCell), revision_);
    const std::uint64_t revision = NextRevision();
    for (int row = area.y / kRevisionCell; row <= (area.y + area.height - 1) / kRevisionCell; ++row) {
        for (int column = area.x / kRevisionCell; column <= (area.x + area.width - 1) / kRevisionCell; ++column)
            cellRevisions_[std::size_t(row) * columns + column] = revision;
    }
}

std::uint64_t Texture::RevisionOf(const Rect& uv) const {
    if (cellRevisions_.empty()) return revision_;
    // Smooth filtering reads a pixel beyond the area's edge.
    const Vec2 size(width_, height_);
    const Vec2 low = glm::min(uv.min, uv.max) * size, high = glm::max(uv.min, uv.max) * size;
    const int left = std::clamp(FloorToInt(low.x) - 1, 0, width_ - 1) / kRevisionCell;
    const int right = std::clamp(CeilToInt(high.x) + 1, 1, width_) - 1;
    const int bottom = std::clamp(FloorToInt(low.y) - 1, 0, height_ - 1) / kRevisionCell;
    const int top = std::clamp(CeilToInt(high.y) + 1, 1, height_) - 1;
    const int stride = (width_ + kRevisionCell - 1) / kRevisionCell;
    std::uint64_t latest = 0;
    for (int row = bottom; row <= top / kRevisionCell; ++row) {
        for (int column = left; column <= right / kRevisionCell; ++column)
            latest = std::max(latest, cellRevisions_[std::size_t(row) * stride + column]);
    }
    return latest;
}

std::uint64_t Texture::LatestRevision() {
    return LastRevision();
}

void Texture::NoteChangedRows(PixelArea area) const {
    changedFrom_ = changedFrom_ < changedTo_ ? std::min(changedFrom_, area.y) : area.y;
    changedTo_ = std::max(changedTo_, area.y + area.height);
}

}  // namespace engine
