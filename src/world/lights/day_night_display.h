#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/events.h"
#include "engine/scene/schema.h"

namespace engine {
class Image;
}

/// Darkens the scene by night: an overlay that is one opacity by day and another by night and fades between them, and
/// light masks that follow chosen objects, such as head lamps, and fade as the overlay around them does. The overlay's
/// rectangle spans the scene from the world origin, so that a world position finds its pixel of the overlay's texture.
class CDayAndNightSceneDisplay final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CDayAndNightSceneDisplay>& schema);

    /// The display of the current scene, looked for when none is known.
    static CDayAndNightSceneDisplay* Instance();

    /// Gives the followed object a mask shaped like the image, or changes the one it has.
    void AddOrUpdateMask(engine::Node* pFollowGO, const engine::Image* pSourceImage);
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// False from the start of a scene whose row hides the night display; true before any scene has started.
    bool IsWorking() const { return m_bNeedWorking; }
    /// The darkness of the overlay at a world position, or none when it cannot tell.
    std::optional<float> DarknessAt(engine::Vec3 v3WorldPos) const;
    /// How much of the world's light the night takes away at that world position, as it is drawn: the overlay's
    /// opacity there, less what the lamps that follow characters cut out of it. Between the lamps and the dark it is
    /// more than `DarknessAt` says. None when it cannot tell.
    std::optional<float> ShadeAt(engine::Vec3 v3WorldPos) const;

    engine::Ref<engine::Image> m_pImageBG;
    engine::Ref<engine::Node> m_pMaskTemplate;
    engine::Ref<engine::Node> m_pWorkingRoot;
    float m_fAlphaDay = 0;
    float m_fAlphaNight = 0.8f;
    /// Seconds of the fade between day and night.
    float m_fAplhaFadeTime = 2;

private:
    /// The opacity of the overlay's picture at a world position, or none when it cannot tell.
    std::optional<float> PixelAlphaAt(engine::Vec3 v3WorldPos) const;
    /// The share of the darkness that a lamp's picture cuts out at a world position: 0 outside it.
    static float LampCutAt(const engine::Image& lamp, engine::Vec3 v3WorldPos);
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

    float TargetAlpha() const;
    void OnSceneStart();
    void OnDayOrNight();
    void CheckRoot() const;

    std::vector<std::pair<engine::Ref<engine::Node>, engine::Ref<engine::Image>>> m_dicMaskedImage;
    bool m_bNeedWorking = true;
    float m_fTargetAlpha = -1;
};
