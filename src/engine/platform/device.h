#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// The graphics card, drawing into the window or, without one, into a picture. For the engine's own use.
class Device : public std::enable_shared_from_this<Device> {
public:
    /// These throw, with the reason, when there is nothing to draw with.
    static void OpenWindow(const std::string& title, int width, int height);
    static Device& Shared();
    /// The device that drawing has made so far, or null: unlike Shared, it opens none.
    static Device* Opened();
    /// Null unless OpenWindow has succeeded.
    static SDL_Window* FindWindow();

    ~Device();

    void Draw(const DrawList& list, Vec2 screenSize, Color background);
    void Present();
    /// What Draw has drawn.
    std::shared_ptr<Texture> ReadBack();

    /// Whether Draw counts the pixels that it writes, in every target: the measure of overdraw. It costs time.
    void CountPixels(bool on) { countsPixels_ = on; }
    /// What the last Draw wrote while counting, the clearing of each target included.
    double PixelsWritten() const { return pixelsWritten_; }
    /// Whether Draw draws every batch without blending and unfiltered, to the same targets: what the pixels alone
    /// cost, as a measure to set the drawing against. What it shows is then wrong.
    void DrawPlain(bool on) { drawsPlain_ = on; }

    SDL_Renderer* Native() const { return renderer_; }
    SDL_Texture* Upload(const Texture& texture);

    /// Every triangle of the batch up to that index shows its picture at the picture's own size, moved by whole
    /// pixels: the picture is then drawn unfiltered, which looks the same and reads a quarter of the pixels.
    static bool IsPixelForPixel(const DrawList& list, std::size_t index, int indexEnd, const Texture& texture);

private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit Device(bool onScreen) : onScreen_(onScreen) {}

    void Open(const std::string& title, int width, int height);
    void Resize(Target& target, int width, int height);
    void Clear(Color color);
    /// Draws the batch, or of its triangles only those whose indices are given.
    void DrawBatch(const DrawList& list, std::size_t index, const std::vector<int>* only = nullptr);
    void DrawLightMap(const DrawList& list);
    /// Samples the texture smoothly or not (an SDL_ScaleMode) from the next batch on.
    void SetSampling(SDL_Texture* texture, int sampling);
    /// Draws the backdrop's picture again when it has changed: whole, or moved from the last one and drawn where it is
    /// new.
    void DrawBackdrop(const Backdrop& backdrop, Color background);
    /// Draws the batches of the backdrop's list within this part of its picture; with room for indices, only the
    /// triangles that meet it.
    void DrawBackdropPart(const DrawList& list, const Rect& part, std::vector<int>* indices);
    /// Within a target of this size.
    void ApplyClip(const std::optional<Rect>& clip, int width, int height);

    /// The pixels that a batch covers within this rectangle of the list's pixels and its clip, at this many of the
    /// target's pixels to one of the list's.
    double CoveredPixels(const DrawList& list, std::size_t index, const Rect& within, float scale) const;

    bool onScreen_;
    bool countsPixels_ = false;
    bool drawsPlain_ = false;
    double pixelsWritten_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    Target picture_;
    Target lightMap_;
    Target backdrop_;
    /// What the backdrop's picture is moved into, when the view walks on; the two then change places.
    Target spareBackdrop_;
    /// What stands for the backdrop's picture in the list being drawn.
    const Texture* backdropPicture_ = nullptr;
    /// What the backdrop's picture shows.
    std::uint64_t backdropVersion_ = 0;
    Color backdropBackground_;
};

}  // namespace engine
