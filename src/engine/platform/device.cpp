#include "engine/platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/render/batch_join.h"
#include "engine/render/occlusion.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Light is soft, so its map can be coarser than the screen.
constexpr int kScreenPixelsPerLightPixel = 2;
constexpr int kHiddenWindowSide = 16;
/// A still part's picture is kept for this many frames drawn without it, as across a frame drawn by another painter.
constexpr int kFramesToKeepStills = 30;

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

struct OpenDevice {
    std::shared_ptr<Device> device;
};

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// The part of a convex shape inside a rectangle: the shape is cut by each edge of it in turn.
std::vector<Vec2> CutTo(std::vector<Vec2> shape, const Rect& area) {
    std::vector<Vec2> cut;
    const auto cutBy = [&](auto inside, auto meet) {
        cut.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Vec2 from = shape[i], to = shape[(i + 1) % shape.size()];
            if (inside(from)) cut.push_back(from);
            if (inside(from) != inside(to)) cut.push_back(meet(from, to));
        }
        std::swap(shape, cut);
    };
    for (int axis = 0; axis < 2; ++axis) {
        for (const bool low : {true, false}) {
            const float edge = low ? area.min[axis] : area.max[axis];
            cutBy([&](Vec2 point) { return low ? point[axis] >= edge : point[axis] <= edge; },
                  [&](Vec2 from, Vec2 to) {
                      Vec2 met = from + (to - from) * ((edge - from[axis]) / (to[axis] - from[axis]));
                      met[axis] = edge;
                      return met;
                  });
        }
    }
    return shape;
}

/// The area of the part of a triangle inside a rectangle.
double AreaInside(std::array<Vec2, 3> corners, const Rect& area) {
    const std::vector<Vec2> shape = CutTo({corners.begin(), corners.end()}, area);
    double twice = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Vec2 from = shape[i], to = shape[(i + 1) % shape.size()];
        twice += double(from.x) * to.y - double(to.x) * from.y;
    }
    return std::abs(twice) / 2;
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

}  // namespace

/// A part of the backdrop's texture, which holds the picture wrapped around its edges.
struct Device::WrappedPart {
    Rect inTexture;
    /// What takes a place in the picture to its place in the texture.
    Vec2 shift;
};

/// The picture's pixel (0, 0) lies at the origin in the texture, and what lies beyond the texture's right or bottom
/// edge lies on from its left or top: a rectangle of the picture is held in up to four parts of it.
std::vector<Device::WrappedPart> Device::WrappedParts(const Rect& inPicture, Vec2 origin, Vec2 size) {
    struct Span {
        float from, to, shift;
    };
    const auto spans = [&](int axis) {
        std::vector<Span> list;
        const float from = inPicture.min[axis] + origin[axis], to = inPicture.max[axis] + origin[axis];
        if (from < size[axis] && from < to) list.push_back({from, std::min(to, size[axis]), origin[axis]});
        if (to > size[axis] && from < to)
            list.push_back({std::max(from, size[axis]) - size[axis], to - size[axis], origin[axis] - size[axis]});
        return list;
    };
    std::vector<WrappedPart> parts;
    for (const Span& x : spans(0)) {
        for (const Span& y : spans(1)) parts.push_back({{{x.from, y.from}, {x.to, y.to}}, {x.shift, y.shift}});
    }
    return parts;
}

namespace {

bool IsOffScreen() {
    return SDL_WasInit(SDL_INIT_VIDEO) && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
}

bool AsksForDummyDriver() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, "dummy") == 0;
}

/// Left to itself, SDL would settle for a driver that shows nothing; SDL_VIDEODRIVER can still ask for one. Wayland
/// complains aloud when it is tried without a runtime folder. The dummy driver draws only with SDL's software
/// renderer, which reads past the pictures that it stretches over a large window and crashes, so it gets the offscreen
/// driver, which shows nothing either and draws through the graphics library.
void StartVideo(bool onScreen) {
    const char* displays = SDL_getenv("XDG_RUNTIME_DIR") ? "x11,wayland,kmsdrm" : "x11,kmsdrm";
    const bool offScreen = !onScreen || AsksForDummyDriver();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offScreen ? "offscreen" : displays,
                            offScreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display to draw on");
    // Mesa leaks each time that it is unloaded, so off screen it stays for all the games of the process.
    if (IsOffScreen()) SDL_GL_LoadLibrary(nullptr);
}

/// Waiting for a slower display would slow the game down.
bool DisplayKeepsPace() {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate >= kFramesPerSecond - 1;
}

}  // namespace

/// A device that goes first takes its textures with it.
struct Texture::Uploaded {
    ~Uploaded() {
        if (texture && !device.expired()) SDL_DestroyTexture(texture);
    }

    std::weak_ptr<Device> device;
    SDL_Texture* texture = nullptr;
};

void Device::OpenWindow(const std::string& title, int width, int height) {
    Global<OpenDevice>().device.reset();
    const std::shared_ptr<Device> device(new Device(true));
    device->Open(title, width, height);
    Global<OpenDevice>().device = device;
}

Device& Device::Shared() {
    auto& device = Global<OpenDevice>().device;
    if (!device) {
        const std::shared_ptr<Device> hidden(new Device(false));
        hidden->Open("", kHiddenWindowSide, kHiddenWindowSide);
        device = hidden;
    }
    return *device;
}

Device* Device::Opened() {
    const auto* open = FindGlobal<OpenDevice>();
    return open ? open->device.get() : nullptr;
}

SDL_Window* Device::FindWindow() {
    const auto* open = FindGlobal<OpenDevice>();
    return open && open->device && open->device->onScreen_ ? open->device->window_ : nullptr;
}

Device::~Device() {
    if (renderer_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (!IsOffScreen()) SDL_Quit();
}

void Device::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) StartVideo(onScreen_);

    const Uint32 flags = onScreen_ ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) Fail("The window cannot be opened");
    const Uint32 pacing = onScreen_ && DisplayKeepsPace() ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE | pacing);
    if (!renderer_) Fail("The graphics card cannot be used");
}

const DrawList& Device::Joined(const DrawList& list) {
    enum Sampling { Plain, Unfiltered, Filtered };
    const auto kindsOf = [this](const DrawList& batches, std::vector<int>& kinds) {
        kinds.clear();
        for (std::size_t i = 0; i < batches.batches.size(); ++i) {
            const Texture* texture = batches.batches[i].texture;
            const bool isLast = i + 1 == batches.batches.size();
            const int indexEnd = isLast ? static_cast<int>(batches.indices.size()) : batches.batches[i + 1].firstIndex;
            kinds.push_back(
                !texture || (batches.backdrop && texture == &batches.backdrop->picture) || StillTexture(texture) ? Plain
                : IsPixelForPixel(batches, i, indexEnd, *texture) ? Unfiltered
                                                                  : Filtered);
        }
    };
    kindsOf(list, kinds_);
    JoinApartBatches(list, kinds_, joined_);
    if (joined_.batches.empty()) {
        joined_.vertices = list.vertices;
        joined_.indices = list.indices;
        joined_.batches = list.batches;
        joined_.coversScreen = list.coversScreen;
        joined_.backdrop = list.backdrop;
    } else {
        kindsOf(joined_, kinds_);
    }
    // A switch of blending costs the card about as much as blending this many pixels.
    constexpr double kSmallOpaquePixels = 4000;
    JoinSmallOpaque(joined_, kinds_, kSmallOpaquePixels);
    return joined_;
}

void Device::Draw(const DrawList& painted, Vec2 screenSize, Color background) {
    // The pictures of the parts that have been gone from the screen a while go with them.
    for (auto entry = stillTargets_.begin(); entry != stillTargets_.end();) {
        StillTarget& target = entry->second;
        if (std::ranges::find(painted.stills, entry->first) != painted.stills.end()) {
            target.framesAway = 0;
        } else if (++target.framesAway > kFramesToKeepStills) {
            if (target.target.texture) SDL_DestroyTexture(target.target.texture);
            entry = stillTargets_.erase(entry);
            continue;
        }
        ++entry;
    }
    stillTextures_.clear();
    for (const StillPicture* still : painted.stills) {
        StillTarget& target = stillTargets_[still];
        if (target.target.width != still->width || target.target.height != still->height) {
            Resize(target.target, still->width, still->height);
            // It is copied at its own size, on whole pixels, and nothing of it is to be blended.
            SDL_SetTextureScaleMode(target.target.texture, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(target.target.texture, SDL_BLENDMODE_NONE);
            target.version = 0;
        }
        stillTextures_[&still->picture] = target.target.texture;
    }
    // Each batch costs the card about as much as a thousand pixels of a picture.
    const DrawList& list = Joined(painted);
    batchesDrawn_ = static_cast<int>(list.batches.size());
    width_ = RoundToInt(screenSize.x);
    height_ = RoundToInt(screenSize.y);
    pixelsWritten_ = 0;
    const auto firstDark = std::ranges::find(list.batches, Blend::Darkness, &DrawList::Batch::blend);
    if (firstDark != list.batches.end()) DrawLightMap(list);

    if (list.backdrop) DrawBackdrop(*list.backdrop, background);
    // A picture that lacks what it is to hold is drawn first. The game's thread then waits for the card to finish it
    // before the screen copies it, but only in the frame that a list comes to stand still in.
    for (const StillPicture* still : painted.stills) {
        if (stillTargets_[still].version != still->version) DrawStill(*still);
    }

    if (!onScreen_) Resize(picture_, width_, height_);
    SDL_SetRenderTarget(renderer_, picture_.texture);
    backdropPicture_ = list.backdrop ? &list.backdrop->picture : nullptr;
    if (!list.coversScreen) {
        Clear(background);
        if (countsPixels_) pixelsWritten_ += double(width_) * height_;
    }
    const Vec2 screen(width_, height_);
    for (auto batch = list.batches.begin(); batch != list.batches.end(); ++batch) {
        ApplyClip(batch->clip, width_, height_);
        if (batch == firstDark) {
            SDL_SetTextureBlendMode(lightMap_.texture, drawsPlain_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_MOD);
            SetSampling(lightMap_.texture, drawsPlain_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, lightMap_.texture, nullptr, nullptr);
            if (countsPixels_) pixelsWritten_ += double(width_) * height_;
        } else if (batch->texture && batch->texture == backdropPicture_) {
            DrawBackdropCopy(list, batch - list.batches.begin());
            if (countsPixels_) pixelsWritten_ += CoveredPixels(list, batch - list.batches.begin(), {{0, 0}, screen}, 1);
            if (const auto corner = CopyCorner(list, batch - list.batches.begin()); corner && !freshStrips_.empty())
                DrawStripsOnScreen(*corner);
        } else if (batch->blend == Blend::Normal || batch->blend == Blend::Additive) {
            DrawBatch(list, batch - list.batches.begin());
            if (countsPixels_) pixelsWritten_ += CoveredPixels(list, batch - list.batches.begin(), {{0, 0}, screen}, 1);
        }
    }
    ApplyClip(std::nullopt, width_, height_);
    if (!freshStrips_.empty()) DrawStripsIntoPicture();
    // The card copies what it is given, and the painting of this frame has asked what it had to of the pixels.
    const auto letGo = [](const DrawList& drawn) {
        for (const DrawList::Batch& batch : drawn.batches) {
            if (batch.texture && batch.texture->uploaded_ && batch.texture->uploaded_->texture)
                batch.texture->LetPixelsGo();
        }
    };
    letGo(list);
    if (list.backdrop) letGo(drawnBackdrop_);
    backdropPicture_ = nullptr;
}

/// The picture is copied at its own size, so each of its pixels is one of the screen's.
void Device::DrawBackdrop(const Backdrop& backdrop, Color background) {
    if (backdrop_.width != backdrop.width || backdrop_.height != backdrop.height) {
        Resize(backdrop_, backdrop.width, backdrop.height);
        SDL_SetTextureScaleMode(backdrop_.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(backdrop_.texture, SDL_BLENDMODE_NONE);
        backdropVersion_ = 0;
    }
    if (backdrop.version == backdropVersion_ && background == backdropBackground_) return;
    const bool moves =
        backdrop.movedFrom != 0 && backdrop.movedFrom == backdropVersion_ && background == backdropBackground_;
    backdropVersion_ = backdrop.version;
    backdropBackground_ = background;
    const Vec2 size(backdrop.width, backdrop.height);
    // A meadow beneath the cobbles of a square need not be drawn either, nor what lies outside the new strips.
    const DrawList& list = drawnBackdrop_;
    freshStrips_.clear();
    if (!moves) {
        SDL_SetRenderTarget(renderer_, backdrop_.texture);
        drawnBackdrop_ = backdrop.list;
        HideCovered(drawnBackdrop_, size);
        backdropOrigin_ = {0, 0};
        if (!list.coversScreen) {
            Clear(background);
            if (countsPixels_) pixelsWritten_ += double(backdrop.width) * backdrop.height;
        }
        DrawBackdropPart(list, {{0, 0}, size}, {0, 0}, false, backdrop.width, backdrop.height);
        ApplyClip(std::nullopt, backdrop.width, backdrop.height);
        return;
    }
    // What the two pictures share stays where it lies in the texture: the picture's first pixel moves instead, and
    // the strips that come into view are drawn where the ones that went out of it were.
    const Vec2 moveBy = glm::round(backdrop.moveBy);
    backdropOrigin_ = glm::mod(backdropOrigin_ - moveBy, size);
    Rect drawn{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
    for (const Rect& fresh : backdrop.fresh) drawn = {glm::min(drawn.min, fresh.min), glm::max(drawn.max, fresh.max)};
    if (backdrop.fresh.empty()) drawn = {{0, 0}, {0, 0}};
    // Only what meets the strips is copied and looked through: the rest of the picture stays as it lies.
    KeepMeeting(backdrop.list, drawn, drawnBackdrop_);
    HideCovered(drawnBackdrop_, drawn);
    // The strips go into the texture after the screen has been drawn from it: a texture drawn into and then read in
    // one frame makes the game wait for the drawing threads to finish it, which costs more than the strips. In this
    // frame the screen shows them drawn where they fall on it, which is the same picture.
    freshStrips_ = backdrop.fresh;
}

void Device::DrawStill(const StillPicture& still) {
    StillTarget& target = stillTargets_[&still];
    SDL_SetRenderTarget(renderer_, target.target.texture);
    drawnStill_ = still.list;
    HideCovered(drawnStill_, still.area);
    DrawBackdropPart(drawnStill_, still.area, {0, 0}, false, target.target.width, target.target.height);
    ApplyClip(std::nullopt, target.target.width, target.target.height);
    SDL_SetRenderTarget(renderer_, picture_.texture);
    target.version = still.version;
}

SDL_Texture* Device::StillTexture(const Texture* texture) const {
    const auto found = stillTextures_.find(texture);
    return found == stillTextures_.end() ? nullptr : found->second;
}

std::optional<Vec2> Device::CopyCorner(const DrawList& list, std::size_t index) const {
    const DrawList::Batch& batch = list.batches[index];
    const bool isLast = index + 1 == list.batches.size();
    const int indexEnd = isLast ? static_cast<int>(list.indices.size()) : list.batches[index + 1].firstIndex;
    if (indexEnd == batch.firstIndex) return std::nullopt;
    const Vertex& any = list.vertices[batch.firstVertex + list.indices[batch.firstIndex]];
    return glm::round(any.position - any.uv * Vec2(backdrop_.width, backdrop_.height));
}

void Device::FillStrip(const Rect& area, int width, int height) {
    if (drawnBackdrop_.coversScreen) return;
    const Pixel pixel = Pixel::From(backdropBackground_);
    const SDL_Rect pixels{RoundToInt(area.min.x), RoundToInt(area.min.y), RoundToInt(area.Size().x),
                          RoundToInt(area.Size().y)};
    ApplyClip(std::nullopt, width, height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, pixel.r, pixel.g, pixel.b, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_, &pixels);
    if (countsPixels_) pixelsWritten_ += double(pixels.w) * pixels.h;
}

void Device::DrawStripsOnScreen(Vec2 corner) {
    const Rect screen = Moved({{0, 0}, Vec2(width_, height_)}, -corner);
    for (const Rect& fresh : freshStrips_) {
        const Rect shown{glm::max(fresh.min, screen.min), glm::min(fresh.max, screen.max)};
        if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) continue;
        FillStrip(Moved(shown, corner), width_, height_);
        DrawBackdropPart(drawnBackdrop_, shown, corner, true, width_, height_);
    }
}

void Device::DrawStripsIntoPicture() {
    SDL_SetRenderTarget(renderer_, backdrop_.texture);
    const Vec2 size(backdrop_.width, backdrop_.height);
    for (const Rect& fresh : freshStrips_) {
        for (const WrappedPart& part : WrappedParts(fresh, backdropOrigin_, size)) {
            FillStrip(part.inTexture, backdrop_.width, backdrop_.height);
            DrawBackdropPart(drawnBackdrop_, Moved(part.inTexture, -part.shift), part.shift, true, backdrop_.width,
                             backdrop_.height);
        }
    }
    ApplyClip(std::nullopt, backdrop_.width, backdrop_.height);
    SDL_SetRenderTarget(renderer_, picture_.texture);
    freshStrips_.clear();
}

/// Within a part of the picture, each batch is clipped to it, and when only what meets it is asked for, only the
/// triangles that meet it are drawn.
void Device::DrawBackdropPart(const DrawList& list, const Rect& part, Vec2 shift, bool onlyMeeting, int width,
                              int height) {
    for (std::size_t index = 0; index < list.batches.size(); ++index) {
        const DrawList::Batch& batch = list.batches[index];
        Rect clip = part;
        if (batch.clip) clip = {glm::max(clip.min, batch.clip->min), glm::min(clip.max, batch.clip->max)};
        if (clip.min.x >= clip.max.x || clip.min.y >= clip.max.y) continue;
        shifted_.clear();
        if (onlyMeeting) {
            const int indexEnd = index + 1 < list.batches.size() ? list.batches[index + 1].firstIndex
                                                                 : static_cast<int>(list.indices.size());
            const Vertex* first = &list.vertices[batch.firstVertex];
            for (int i = batch.firstIndex; i + 2 < indexEnd; i += 3) {
                Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
                for (int corner = 0; corner < 3; ++corner) {
                    bounds = {glm::min(bounds.min, first[list.indices[i + corner]].position),
                              glm::max(bounds.max, first[list.indices[i + corner]].position)};
                }
                if (bounds.max.x <= clip.min.x || bounds.min.x >= clip.max.x || bounds.max.y <= clip.min.y ||
                    bounds.min.y >= clip.max.y)
                    continue;
                for (int corner = 0; corner < 3; ++corner) {
                    Vertex vertex = first[list.indices[i + corner]];
                    vertex.position += shift;
                    shifted_.push_back(vertex);
                }
            }
            if (shifted_.empty()) continue;
        }
        ApplyClip(Moved(clip, shift), width, height);
        DrawBatch(list, index, onlyMeeting ? &shifted_ : nullptr);
        if (countsPixels_) pixelsWritten_ += CoveredPixels(list, index, clip, 1);
    }
}

/// The picture runs on past the texture's right and bottom edges from its left and top, so its copy is drawn in as
/// many parts as the texture holds it in, each cut to where it shows and reading from where it lies there.
void Device::DrawBackdropCopy(const DrawList& list, std::size_t index) {
    const DrawList::Batch& batch = list.batches[index];
    const bool isLast = index + 1 == list.batches.size();
    const int indexEnd = isLast ? static_cast<int>(list.indices.size()) : list.batches[index + 1].firstIndex;
    if (backdropOrigin_ == Vec2(0, 0) || indexEnd == batch.firstIndex) return DrawBatch(list, index);
    const Vec2 size(backdrop_.width, backdrop_.height);
    const Vertex* first = &list.vertices[batch.firstVertex];
    const Vertex& any = first[list.indices[batch.firstIndex]];
    // Where the picture's top left lies on the screen: it is copied at its own size, on whole pixels.
    const Vec2 corner = glm::round(any.position - any.uv * size);
    shifted_.clear();
    for (const WrappedPart& part : WrappedParts({{0, 0}, size}, backdropOrigin_, size)) {
        const Rect shown = Moved(part.inTexture, corner - part.shift);
        const auto at = [&](Vec2 position) {
            const Vec2 uv = glm::clamp((position - corner + part.shift) / size, Vec2(0), Vec2(1));
            return Vertex{position, any.color, uv};
        };
        for (int i = batch.firstIndex; i + 2 < indexEnd; i += 3) {
            const std::array<Vec2, 3> corners{first[list.indices[i]].position, first[list.indices[i + 1]].position,
                                              first[list.indices[i + 2]].position};
            // Most of the pieces lie wholly within one part or wholly beyond it: only those across its edges are cut,
            // which is what cutting the others would give.
            const Rect bounds{glm::min(glm::min(corners[0], corners[1]), corners[2]),
                              glm::max(glm::max(corners[0], corners[1]), corners[2])};
            if (glm::any(glm::lessThan(bounds.max, shown.min)) || glm::any(glm::greaterThan(bounds.min, shown.max)))
                continue;
            if (glm::all(glm::greaterThanEqual(bounds.min, shown.min)) &&
                glm::all(glm::lessThanEqual(bounds.max, shown.max))) {
                for (const Vec2& position : corners) shifted_.push_back(at(position));
                continue;
            }
            const std::vector<Vec2> piece = CutTo({corners.begin(), corners.end()}, shown);
            for (std::size_t next = 2; next < piece.size(); ++next) {
                shifted_.push_back(at(piece[0]));
                shifted_.push_back(at(piece[next - 1]));
                shifted_.push_back(at(piece[next]));
            }
        }
    }
    DrawBatch(list, index, &shifted_);
}

double Device::CoveredPixels(const DrawList& list, std::size_t index, const Rect& within, float scale) const {
    const DrawList::Batch& batch = list.batches[index];
    const bool isLast = index + 1 == list.batches.size();
    const int indexEnd = isLast ? static_cast<int>(list.indices.size()) : list.batches[index + 1].firstIndex;
    Rect area = within;
    if (batch.clip) area = {glm::max(area.min, batch.clip->min), glm::min(area.max, batch.clip->max)};
    if (area.min.x >= area.max.x || area.min.y >= area.max.y) return 0;
    double covered = 0;
    for (int i = batch.firstIndex; i + 2 < indexEnd; i += 3) {
        const Vertex* first = &list.vertices[batch.firstVertex];
        covered += AreaInside(
            {first[list.indices[i]].position, first[list.indices[i + 1]].position, first[list.indices[i + 2]].position},
            area);
    }
    return covered * scale * scale;
}

void Device::Present() {
    if (onScreen_) return SDL_RenderPresent(renderer_);
    SDL_RenderFlush(renderer_);
}

std::shared_ptr<Texture> Device::ReadBack() {
    const auto picture = std::make_shared<Texture>(width_, height_);
    std::vector<Pixel> rows(std::size_t(width_) * height_);
    const SDL_Rect whole{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, rows.data(), width_ * sizeof(Pixel)) != 0) {
        Fail("The frame cannot be read");
    }
    // The card gives the top row first.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(rows.begin() + std::ptrdiff_t(y) * width_, rows.begin() + std::ptrdiff_t(y + 1) * width_,
                         rows.begin() + std::ptrdiff_t(height_ - 1 - y) * width_);
    }
    picture->SetPixels({0, 0, width_, height_}, rows);
    return picture;
}

SDL_Texture* Device::Upload(const Texture& texture) {
    auto& uploaded = texture.uploaded_;
    if (!uploaded || uploaded->device.expired()) {
        uploaded = std::make_shared<Texture::Uploaded>();
        uploaded->device = weak_from_this();
        uploaded->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height());
        if (!uploaded->texture) LogError("The picture \"{}\" cannot be drawn: {}", texture.key, SDL_GetError());
        texture.changedFrom_ = 0;
        texture.changedTo_ = texture.Height();
    }
    if (!uploaded->texture) return nullptr;
    if (texture.changedFrom_ < texture.changedTo_) {
        const std::span<const Pixel> pixels = texture.Pixels();
        const SDL_Rect rows{0, texture.changedFrom_, texture.Width(), texture.changedTo_ - texture.changedFrom_};
        SDL_UpdateTexture(uploaded->texture, &rows, &pixels[rows.y * rows.w], rows.w * sizeof(Pixel));
        texture.changedFrom_ = texture.changedTo_ = 0;
    }
    for (Texture::Patch& patch : texture.patches_) {
        if (patch.sent) continue;
        const SDL_Rect area{patch.area.x, patch.area.y, patch.area.width, patch.area.height};
        SDL_UpdateTexture(uploaded->texture, &area, patch.rows.data(), area.w * sizeof(Pixel));
        patch.sent = true;
    }
    return uploaded->texture;
}

void Device::Resize(Target& target, int width, int height) {
    if (target.width == width && target.height == height) return;
    if (target.texture) SDL_DestroyTexture(std::exchange(target, {}).texture);
    target.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target.texture) Fail("There is no room to draw in");
    target.width = width;
    target.height = height;
}

void Device::Clear(Color color) {
    const Pixel pixel = Pixel::From(color);
    SDL_SetRenderDrawColor(renderer_, pixel.r, pixel.g, pixel.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
}

void Device::DrawBatch(const DrawList& list, std::size_t index, const std::vector<Vertex>* instead) {
    const DrawList::Batch& batch = list.batches[index];
    const bool isLast = index + 1 == list.batches.size();
    const int vertexEnd = isLast ? static_cast<int>(list.vertices.size()) : list.batches[index + 1].firstVertex;
    const int indexEnd = isLast ? static_cast<int>(list.indices.size()) : list.batches[index + 1].firstIndex;
    const SDL_BlendMode mode = batch.opaque || drawsPlain_      ? SDL_BLENDMODE_NONE
                               : batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD
                                                                : SDL_BLENDMODE_BLEND;

    SDL_Texture* const still = batch.texture ? StillTexture(batch.texture) : nullptr;
    SDL_Texture* texture = !batch.texture                      ? nullptr
                           : batch.texture == backdropPicture_ ? backdrop_.texture
                           : still                             ? still
                                                               : Upload(*batch.texture);
    if (batch.texture && !texture) return;
    if (texture && texture != backdrop_.texture && !still) {
        // A picture drawn at its own size on whole pixels looks the same unfiltered, which reads one of its pixels for
        // each of the screen's rather than four.
        const SDL_ScaleMode sampling = drawsPlain_ || IsPixelForPixel(list, index, indexEnd, *batch.texture)
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear;
        SetSampling(texture, sampling);
    }
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (instead) {
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(instead->data()),
                           static_cast<int>(instead->size()), nullptr, 0);
        return;
    }
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(&list.vertices[batch.firstVertex]),
                       vertexEnd - batch.firstVertex, &list.indices[batch.firstIndex], indexEnd - batch.firstIndex);
}

void Device::SetSampling(SDL_Texture* texture, int sampling) {
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &current);
    if (current == sampling) return;
    // The card takes the change at once, and would apply it to what has been queued with the picture.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(sampling));
}

bool Device::IsPixelForPixel(const DrawList& list, std::size_t index, int indexEnd, const Texture& texture) {
    const DrawList::Batch& batch = list.batches[index];
    const Vec2 texels(texture.Width(), texture.Height());
    // Along each axis a triangle's picture must follow the screen one pixel to one, either way round, from a whole
    // pixel: neither scaled nor turned. A screen pixel's middle then falls on a picture pixel's middle, where smooth
    // filtering reads that pixel alone.
    constexpr float kTolerance = 1.0f / 512;
    const auto isWhole = [](float value) { return std::abs(value - std::round(value)) <= kTolerance; };
    const auto follows = [&](int first, int axis) {
        const Vertex* corners[3];
        for (int corner = 0; corner < 3; ++corner)
            corners[corner] = &list.vertices[batch.firstVertex + list.indices[first + corner]];
        for (const float sign : {-1.0f, 1.0f}) {
            const auto at = [&](const Vertex* corner) {
                return corner->uv[axis] * texels[axis] + sign * corner->position[axis];
            };
            const float base = at(corners[0]);
            if (isWhole(base) && std::abs(at(corners[1]) - base) <= kTolerance &&
                std::abs(at(corners[2]) - base) <= kTolerance)
                return true;
        }
        return false;
    };
    for (int i = batch.firstIndex; i + 2 < indexEnd; i += 3) {
        if (!follows(i, 0) || !follows(i, 1)) return false;
    }
    return true;
}

/// The world is multiplied by this map: white, with the darkness drawn on it and the lamps on that. It takes no blend
/// mode that the software renderer lacks.
void Device::DrawLightMap(const DrawList& list) {
    Resize(lightMap_, std::max(1, width_ / kScreenPixelsPerLightPixel),
           std::max(1, height_ / kScreenPixelsPerLightPixel));
    SDL_SetRenderTarget(renderer_, lightMap_.texture);
    SDL_RenderSetScale(renderer_, float(lightMap_.width) / width_, float(lightMap_.height) / height_);
    Clear(Color{});
    const float scale = float(lightMap_.width) / width_;
    if (countsPixels_) pixelsWritten_ += double(lightMap_.width) * lightMap_.height;
    for (const Blend blend : {Blend::Darkness, Blend::Lamp}) {
        for (std::size_t index = 0; index < list.batches.size(); ++index) {
            if (list.batches[index].blend != blend) continue;
            DrawBatch(list, index);
            if (countsPixels_) pixelsWritten_ += CoveredPixels(list, index, {{0, 0}, Vec2(width_, height_)}, scale);
        }
    }
}

void Device::ApplyClip(const std::optional<Rect>& clip, int width, int height) {
    const Rect area = clip.value_or(Rect{});
    const int left = RoundToInt(std::clamp<float>(area.min.x, 0, width));
    const int top = RoundToInt(std::clamp<float>(area.min.y, 0, height));
    const SDL_Rect pixels{left, top, RoundToInt(std::clamp<float>(area.max.x, left, width)) - left,
                          RoundToInt(std::clamp<float>(area.max.y, top, height)) - top};
    SDL_RenderSetClipRect(renderer_, clip ? &pixels : nullptr);
}

}  // namespace engine
