#include "engine/render/register.h"

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_follow.h"
#include "engine/render/frame.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video_player.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

std::shared_ptr<Asset> DecodeSprite(AssetEntry entry) {
    return std::make_shared<Sprite>(entry.info, std::move(entry.bytes));
}

std::shared_ptr<Asset> DecodeVideo(AssetEntry entry) {
    auto clip = std::make_shared<VideoClip>();
    clip->bytes = std::move(entry.bytes);
    return clip;
}

// A place that has just loaded, still behind its loading cover, puts the pictures of what it shows into the atlas, in
// view or not, so that walking about it never has to. What it hides waits until it shows, as it may never do.
void PlaceSpritesOf(const std::string& sceneName) {
    for (const Node* root : Scenes::Roots()) {
        if (Scenes::NameOf(*root) == sceneName) PlaceSpritesBelow(*root, Inactive::Skip);
    }
}

}  // namespace

void RegisterRender(Registry& registry) {
    registry.Add<Camera, SortingGroup, SpriteRenderer, ScatterRenderer, PolygonRenderer, LineRenderer, ParticleEmitter,
                 VideoPlayer, MeshFilter, MeshRenderer>();
    registry.Add<CameraFollow, CameraShake>();
    registry.AddAssetKind(".png", DecodeSprite);
    registry.AddAssetKind(".ogv", DecodeVideo);
    registry.AddStep(Phase::Start, [] { Scenes::OnLoaded().Add(&PlaceSpritesOf); });
    registry.AddStep(Phase::Cameras, &MoveCameras);
    registry.AddStep(Phase::Draw, [] {
        if (Window::IsVisible()) DrawFrame();
    });
}

}  // namespace engine
