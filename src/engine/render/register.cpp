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

}  // namespace

void RegisterRender(Registry& registry) {
    registry.Add<Camera, SortingGroup, SpriteRenderer, ScatterRenderer, PolygonRenderer, LineRenderer, ParticleEmitter,
                 VideoPlayer, MeshFilter, MeshRenderer>();
    registry.Add<CameraFollow, CameraShake>();
    registry.AddAssetKind(".png", DecodeSprite);
    registry.AddAssetKind(".ogv", DecodeVideo);
    registry.AddStep(Phase::Cameras, &MoveCameras);
    registry.AddStep(Phase::Draw, [] {
        if (Window::IsVisible()) DrawFrame();
    });
}

}  // namespace engine
