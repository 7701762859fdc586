#pragma once

#include <map>
#include <memory>
#include <vector>

#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

/// A source of light for the darkness mask.
class CSceneLightBase : public engine::Component {
public:
    static void Describe(engine::Schema<CSceneLightBase>& /*schema*/) {}

    /// The darkness this light leaves at a place: 0 fully lit, 1 untouched.
    virtual float GetAlpha(engine::Vec3 v3WorldPos) const = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Full light within the smaller radius, fading out to nothing at the larger.
class CSceneLight_Point final : public CSceneLightBase {
public:
    static void Describe(engine::Schema<CSceneLight_Point>& schema);

    float GetAlpha(engine::Vec3 v3WorldPos) const override;

    float m_fMinDistance = 3;
    float m_fMaxDistance = 5;

private:
    void OnCreated() override;

    float m_fDistanceGap = 2;
};

/// Bakes the darkness of every enabled light into a small texture, shown by an image over a rectangle of the scene
/// whose lower left corner is this node. It is built again only when a light comes or goes.
class CSceneLightDisplay final : public engine::Component {
public:
    enum class eSpriteSize { size_128x128, size_256x256 };

    static void Describe(engine::Schema<CSceneLightDisplay>& schema);

    /// Lights list themselves while they are enabled. Adding a light that is listed, or removing one that is not,
    /// changes nothing; any other call has the texture built again.
    static void AddLight(CSceneLightBase* pLight);
    static void RemoveLight(CSceneLightBase* pLight);

    eSpriteSize m_eSize = eSpriteSize::size_128x128;
    engine::Ref<engine::Image> m_pTargetImage;

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void DropTexture();
    void Rebuild();

    std::shared_ptr<engine::Texture> m_pTexture;
};

/// Marks the collider on its node as an area of light.
class CSceneLightColliderTrigger final : public engine::Component {
public:
    static void Describe(engine::Schema<CSceneLightColliderTrigger>& /*schema*/) {}

private:
    void OnCreated() override;
};

/// Shows its objects only while an area of light overlaps it; in the dark its fighter cannot be chosen as a target.
class CSceneLightSetObjectEnable final : public engine::Component,
                                         public BaseCore::IEventExecuteSink,
                                         public engine::TriggerListener,
                                         public IFightObjDisplayHide {
public:
    static void Describe(engine::Schema<CSceneLightSetObjectEnable>& schema);

    bool IsHiding() const override { return m_listTrigger.empty(); }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    std::vector<engine::Ref<engine::Node>> m_listControlObject;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    void RefreshVisible();

    std::vector<engine::Ref<engine::Node>> m_listTrigger;
    std::vector<std::pair<engine::Ref<engine::Node>, bool>> m_dicDefautVisible;
};
