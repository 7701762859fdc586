#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/schema.h"

namespace engine {
class AnimationController;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// Plays its animator at a random speed from a random point of its state, so that a row of the same thing does not
/// move in step.
class CAnimRandomDisplay final : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimRandomDisplay>& schema);

    float m_fMinSpeed = 0.5f;
    float m_fMaxSpeed = 1;
    float m_fMinNormalize = 0;
    float m_fMaxNormalize = 1;

private:
    void OnEnabled() override;
};

/// Integers drawn once for the animator's parameters, and set again at every enable.
class CAnimatorRandomParam final : public engine::Component {
public:
    struct sRandomSeed {
        std::string szParam;
        int nMin = 0;
        int nMax = 0;

        static void Describe(engine::Schema<sRandomSeed>& schema);
    };

    static void Describe(engine::Schema<CAnimatorRandomParam>& schema);

    std::vector<sRandomSeed> m_listSeed;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override { m_dicParam.clear(); }

    std::map<std::string, int> m_dicParam;
    engine::Ref<engine::Animator> m_pAnimator;
};

/// Sets an integer parameter to a random value on entering its state, at once or after a random delay; until then the
/// parameter is -1.
class CAnimatorStateRandomParam final : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<CAnimatorStateRandomParam>& schema);

    void OnEnter(engine::Animator& animator) override;
    void OnUpdate(engine::Animator& animator) override;

    std::string szParam;
    int nMin = 0;
    int nMax = 0;
    float fTimeMin = 0;
    float fTimeMax = 0;

private:
    void Draw(engine::Animator& animator);

    bool m_bLock = false;
    float m_fTimeCount = 0;
    float m_fTargetTimeCount = 0;
};

/// Puts the parts of its node back as they were made whenever it is switched off, except the first time.
class CAnimatorReset2D final : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimatorReset2D>& /*schema*/) {}

private:
    struct sObjectResetData {
        engine::Ref<engine::Node> pGO;
        engine::Vec3 v3LocalPos;
        engine::Vec3 v3LocalEuler;
        engine::Vec3 v3LocalScale;
        bool bActive = true;
    };
    struct sSpriteRendererResetData {
        engine::Ref<engine::SpriteRenderer> pSR;
        engine::Color pColor;
        std::shared_ptr<engine::Sprite> pSprite;
    };

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<sObjectResetData> m_arrayGO;
    std::vector<sSpriteRendererResetData> m_arraySR;
    bool m_bFirstEnable = true;
    bool m_bNeedReset = false;
};

/// The animation settings of the character skeletons: each names a controller and the weapon bone of each animation.
class CAnimationSetting final : public engine::Component {
public:
    struct sAnimationClipConfig {
        int eEnum = 0;
        std::string weaponBone;
        std::shared_ptr<engine::AnimationController> animatorController;

        static void Describe(engine::Schema<sAnimationClipConfig>& schema);
    };
    struct sAnimationSetting {
        int id = 0;
        std::string comment;
        std::string animatorController;
        std::vector<sAnimationClipConfig> listClipConfig;

        static void Describe(engine::Schema<sAnimationSetting>& schema);
    };

    static void Describe(engine::Schema<CAnimationSetting>& schema);

    /// The setting with that id, and its clip of that kind; null when either is missing. Good until `m_listSetting`
    /// changes.
    const sAnimationSetting* GetAnimationSetting(int nID) const;
    const sAnimationClipConfig* GetAnimationClipConfig(int nID, int eEnum) const;

    std::vector<sAnimationSetting> m_listSetting;

private:
    void OnCreated() override;
};

/// Keeps a shadow where its node started, however the node's own transform turns and scales.
class AutoShadow final : public engine::Component {
public:
    static void Describe(engine::Schema<AutoShadow>& /*schema*/) {}

private:
    void OnFirstFrame() override { m_OldPos = GetNode().LocalPosition(); }
    void OnLateFrame() override;

    engine::Vec3 m_OldPos;
};

/// Turns its node after a target's facing: small differences at once, large ones by a share each frame.
class CRotationFollow final : public engine::Component {
public:
    static void Describe(engine::Schema<CRotationFollow>& schema);

    engine::Ref<engine::Node> m_pTargetTransform;
    float m_percentSpeed = 0.3f;

private:
    void OnLateFrame() override;

    float m_fLastAngle = 0;
};

/// Keeps its node upright in the world, whatever its parents do.
class CTransformKeeper final : public engine::Component {
public:
    static void Describe(engine::Schema<CTransformKeeper>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnEnabled() override { GetNode().SetAngles({}); }
    void OnLateFrame() override { GetNode().SetAngles({}); }
};

/// Lets particles start turned against their node, so that a turned emitter throws upright sparks.
class CParticleSystemRotator final : public engine::Component {
public:
    static void Describe(engine::Schema<CParticleSystemRotator>& /*schema*/) {}

private:
    void OnFirstFrame() override { Apply(); }
    void OnFrame() override { Apply(); }
    void Apply() const;
};

/// Gives every sprite on its node and below one opacity, each frame.
class CSpriteRendererGroup final : public engine::Component {
public:
    static void Describe(engine::Schema<CSpriteRendererGroup>& schema);

    float m_fTargetAlpha = 1;

private:
    void OnCreated() override { Collect(); }
    void OnFrame() override;
    void Collect();

    std::vector<engine::Ref<engine::SpriteRenderer>> m_arraySpriteRenderer;
};

/// Puts the renderer of its node on a sorting layer and order, once.
class CMeshRenderer2D final : public engine::Component {
public:
    static void Describe(engine::Schema<CMeshRenderer2D>& schema);

    std::string sortingLayer;
    int sortingOrder = 0;

private:
    void OnCreated() override;
};

/// Builds the mesh of its node's mesh filter from the node's polygon collider: its points, their triangles and, as
/// texture positions, the points again.
class CMeshByPolygonCollider2D final : public engine::Component {
public:
    static void Describe(engine::Schema<CMeshByPolygonCollider2D>& /*schema*/) {}

private:
    void OnFirstFrame() override;
};

/// Marks ground painted as a mesh. The collider that gives the mesh its outline is only its shape: it is switched
/// off at once, so that the painted ground neither stops nor notices anyone walking over it.
class SplatPainter final : public engine::Component {
public:
    static void Describe(engine::Schema<SplatPainter>& /*schema*/) {}

private:
    void OnCreated() override;
};
