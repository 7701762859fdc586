#include "engine/audio/register.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterAudio(Registry& registry) {
    registry.Add<AudioSource, AudioListener>();
    // The name does not say how a clip is encoded: the decoder reads that from its first bytes.
    for (const char* szExtension : {".mp3", ".wav"}) {
        registry.AddAssetKind(szExtension, [](AssetEntry entry) -> std::shared_ptr<Asset> {
            return std::make_shared<AudioClip>(std::move(entry.bytes));
        });
    }
    // After the cameras have moved, since the listener is usually on one.
    registry.AddStep(Phase::Layout, &AdvanceAudio);
}

}  // namespace engine
