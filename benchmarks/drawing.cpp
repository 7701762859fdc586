/*
 * Measures two costs of drawing sprites through the engine, each as a ratio of median times. One
 * sets a drawn frame against handing the same vertices straight to SDL; the other sets a stepped
 * and drawn frame with unseen scenery against one without it. Both start from the same field of
 * sprites, and each timed draw ends by reading back a pixel, so that queued rendering falls inside
 * the time.
 */
#include <SDL.h>

#include "engine/base/random.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/schema.h"
#include "figure.h"

using namespace engine;

namespace {

constexpr int kVisibleSprites = 2000;
constexpr int kIdleSprites = 20000;
constexpr int kSpriteSide = 32;
constexpr float kFarAway = 100;

/// A view full of sprites. They are small, so that filling their pixels does not hide what the engine adds.
class Meadow {
public:
    Meadow() {
        Screen::SetResolution(1280, 720, false);
        const Rect view = Node::Create("Camera").Add<Camera>().View();
        Node& root = Node::Create("Meadow");
        for (int i = 0; i < kVisibleSprites; ++i) Plant(root, view);
    }

    /// Half of it is far from the view, and the other half is hidden.
    void AddIdleScenery() {
        const Rect view = Camera::Main()->View();
        scenery_ = &Node::Create("Scenery");
        for (int i = 0; i < kIdleSprites / 2; ++i) {
            // Moving the low corner by 100 and the high one by 200 keeps this area clear of a view
            // less than 100 across: a view from -5 to 5 gives 95 to 205.
            Plant(*scenery_, {view.min + kFarAway, view.max + 2 * kFarAway});
            Plant(*scenery_, view).SetActive(false);
        }
    }
    void RemoveIdleScenery() {
        if (scenery_) scenery_->DestroyNow();
    }

    void Step() { engine_.Step(); }

private:
    Node& Plant(Node& parent, const Rect& area) {
        Node& node = Node::Create("Tuft", &parent);
        node.SetPosition({RandomFloat(area.min.x, area.max.x), RandomFloat(area.min.y, area.max.y), 0});
        node.Add<SpriteRenderer>().SetSprite(tuft_);
        return node;
    }

    Engine engine_;
    std::shared_ptr<Sprite> tuft_ =
        std::make_shared<Sprite>(std::make_shared<Texture>(kSpriteSide, kSpriteSide, Pixel{90, 140, 60, 200}));
    Ref<Node> scenery_;
};

/// Reading a pixel waits until everything has been drawn.
void Finish() {
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(Device::Shared().Native(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

void DrawThroughEngine() {
    DrawFrame();
    Finish();
}

DrawList PaintedQuads() {
    DrawList painted;
    // The handler holds a reference to a local, so it has to be cleared before this function
    // returns.
    OnDrawOverlay().Add([&](Painter& painter) { painted = painter.List(); });
    DrawFrame();
    OnDrawOverlay().Clear();
    // Four vertices a sprite, so 2000 sprites must give exactly 8000.
    if (painted.vertices.size() != 4 * kVisibleSprites) throw std::runtime_error("not every sprite is in view");
    return painted;
}

double DrawVsSdl() {
    const Meadow meadow;
    const DrawList quads = PaintedQuads();
    SDL_Renderer* renderer = Device::Shared().Native();
    SDL_Texture* texture = Device::Shared().Upload(*quads.batches.front().texture);
    const auto drawStraight = [&] {
        SDL_RenderClear(renderer);
        // One call with the first batch's texture covers the whole list because the tufts share
        // one sprite. The cast relies on the engine's vertices being laid out as SDL_Vertex.
        SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(quads.vertices.data()),
                           std::ssize(quads.vertices), quads.indices.data(), std::ssize(quads.indices));
        Finish();
    };
    return RatioOfMedians({DrawThroughEngine}, {drawStraight}, {.turns = 100, .runsPerTurn = 3});
}

double IdleScenery() {
    Meadow meadow;
    const auto frame = [&] {
        meadow.Step();
        DrawThroughEngine();
    };
    // Scenery is added before each measured turn and removed before each baseline turn, so the two
    // sides can share one meadow.
    return RatioOfMedians({frame, [&] { meadow.AddIdleScenery(); }}, {frame, [&] { meadow.RemoveIdleScenery(); }},
                          {.turns = 60, .runsPerTurn = 5});
}

}  // namespace

std::vector<Figure> DrawingFigures() {
    return {{"draw_vs_sdl", 1.3, DrawVsSdl}, {"idle_scenery", 1.1, IdleScenery}};
}
