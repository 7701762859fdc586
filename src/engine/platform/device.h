#pragma once

#include <memory>
#include <string>
#include <unordered_map>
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

    /// Draws the list into the window, or into the picture when there is none, over the background colour; Present
    /// shows it.
    void Draw(const DrawList& list, Vec2 screenSize, Color background);
    void Present();
    /// What Draw has drawn.
    std::shared_ptr<Texture> ReadBack();

    /// Whether Draw counts the pixels that it writes, in every target: the measure of overdraw. It costs time.
    void CountPixels(bool on) { countsPixels_ = on; }
    /// What the last Draw wrote while counting, the clearing of each target included.
    double PixelsWritten() const { return pixelsWritten_; }
    /// How many batches the last Draw sent to the screen, after joining those apart that share a picture.
    int BatchesDrawn() const { return batchesDrawn_; }
    /// Whether Draw draws every batch without blending and unfiltered, to the same targets: what the pixels alone
    /// cost, as a measure to set the drawing against. What it shows is then wrong.
    void DrawPlain(bool on) { drawsPlain_ = on; }

    /// The back end's own renderer, for the engine's drawing code only.
    SDL_Renderer* Native() const { return renderer_; }
    /// The card's copy of the texture, made on first use and brought up to date with its changed rows; null, with an
    /// error logged, when the card will not take it. The texture owns it.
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
    /// A part of the backdrop's texture and what takes a place in the picture there.
    struct WrappedPart;
    static std::vector<WrappedPart> WrappedParts(const Rect& inPicture, Vec2 origin, Vec2 size);

    /// Draws the batch, or in its place these vertices, three to a triangle, as it would draw them.
    void DrawBatch(const DrawList& list, std::size_t index, const std::vector<Vertex>* instead = nullptr);
    /// The list with the batches that lie apart and draw alike joined, in `joined_`, or the list itself.
    const DrawList& Joined(const DrawList& list);
    void DrawLightMap(const DrawList& list);
    /// Samples the texture smoothly or not (an SDL_ScaleMode) from the next batch on.
    void SetSampling(SDL_Texture* texture, int sampling);
    /// Draws the backdrop's picture again when it has changed: whole, or moved from the last one, when only its new
    /// strips are drawn, on the screen with it and into its texture after it.
    void DrawBackdrop(const Backdrop& backdrop, Color background);
    /// Draws the batches of the backdrop's list within this part of its picture, moved by `shift` into the target of
    /// that size; all of each, or only the triangles that meet the part.
    void DrawBackdropPart(const DrawList& list, const Rect& part, Vec2 shift, bool onlyMeeting, int width, int height);
    /// Where the picture's top left lies on the screen, by the batch that copies it; none when nothing of it shows.
    std::optional<Vec2> CopyCorner(const DrawList& list, std::size_t index) const;
    /// Fills this part of a target of that size with the colour behind the backdrop, unless its list covers it.
    void FillStrip(const Rect& area, int width, int height);
    /// The strips that have come into the picture in this frame, drawn on the screen where they show.
    void DrawStripsOnScreen(Vec2 corner);
    /// The same strips drawn into the picture's texture, once the screen has been drawn from it.
    void DrawStripsIntoPicture();
    /// Draws the batch that copies the backdrop's picture to the screen.
    void DrawBackdropCopy(const DrawList& list, std::size_t index);
    /// Draws a still part of the screen into its picture, as the screen would draw it there.
    void DrawStill(const StillPicture& still);
    /// The card's picture of a still part, when the texture stands for one in this frame.
    SDL_Texture* StillTexture(const Texture* texture) const;
    /// Within a target of this size.
    void ApplyClip(const std::optional<Rect>& clip, int width, int height);

    /// The pixels that a batch covers within this rectangle of the list's pixels and its clip, at this many of the
    /// target's pixels to one of the list's.
    double CoveredPixels(const DrawList& list, std::size_t index, const Rect& within, float scale) const;

    bool onScreen_;
    bool countsPixels_ = false;
    bool drawsPlain_ = false;
    double pixelsWritten_ = 0;
    int batchesDrawn_ = 0;
    DrawList joined_;
    std::vector<int> kinds_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    Target picture_;
    Target lightMap_;
    Target backdrop_;
    /// Where the backdrop's picture begins in its texture. When the view walks on, what the new picture shares with
    /// the last stays where it is, this moves, and the picture runs on past the texture's edges from the other side.
    Vec2 backdropOrigin_{0, 0};
    /// Vertices moved or read elsewhere for one batch, kept for their memory.
    std::vector<Vertex> shifted_;
    /// What stands for the backdrop's picture in the list being drawn.
    const Texture* backdropPicture_ = nullptr;
    /// What the backdrop's picture shows.
    std::uint64_t backdropVersion_ = 0;
    /// The backdrop's list as it was last drawn, less what lay hidden where it was drawn.
    DrawList drawnBackdrop_;
    Color backdropBackground_;
    /// The pictures of the still parts of the screen, and the version of the list that each holds.
    struct StillTarget {
        Target target;
        std::uint64_t version = 0;
        int framesAway = 0;
    };
    std::unordered_map<const StillPicture*, StillTarget> stillTargets_;
    /// What stands for each still picture that this frame copies, and the card's picture.
    std::unordered_map<const Texture*, SDL_Texture*> stillTextures_;
    /// A still part's list as it was last drawn, less what lay hidden within its area.
    DrawList drawnStill_;
    /// Where the picture of this frame is new, in its own pixels, until the strips have been drawn into its texture.
    std::vector<Rect> freshStrips_;
};

}  // namespace engine
