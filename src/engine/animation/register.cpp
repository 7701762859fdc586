/*
 * Makes the animator component, the decoder for ".controller" assets and two steps known to a
 * registry.
 */
#include "engine/animation/register.h"

#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterAnimation(Registry& registry) {
    registry.Add<Animator>();
    registry.AddAssetKind(".controller", [](AssetEntry entry) -> std::shared_ptr<Asset> {
        // A ContentError thrown here is caught and logged by `DecodeAsset`.
        return std::make_shared<AnimationController>(entry.info);
    });
    registry.AddStep(Phase::Animators, &AdvanceAnimators);
    registry.AddStep(Phase::Cameras, &PoseLateAnimators);
}

}  // namespace engine
