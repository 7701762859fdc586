#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// A shape on the ground that warns where an attack will land. It fades in, may stay, and fades out, on scaled time.
class CIndicatorBase : public engine::Component {
public:
    static constexpr float TIME_FADE_OUT = 0.2f;

    /// True also for a real second after it was recycled.
    bool isWorking() const;
    /// Counts its showings.
    int Showing() const { return m_nShowing; }

    /// Shows it as placed: a new showing, which fades in over its fade-in time (at once without one), stays for its
    /// keep time (none for 0) and fades out.
    void Active();
    /// Hides it at once.
    void ShutDown() { Recycle(); }
    /// Hides it, cancels its waiting steps and lets go of its follow target; nothing while it is not showing.
    void Recycle();
    // The steps of a showing, each starting the next on its time.
    void OnFadeInEnd();
    void FadeOut();
    void OnFadeOutEnd() { Recycle(); }

    /// It copies that node's position and angles every frame.
    void SetFollowTarget(engine::Node* pFollowTarget);
    /// In the world; the direction turns its +x axis that way, and zero leaves it as it is.
    void SetPosition(engine::Vec3 v3Pos);
    void SetDirection(engine::Vec3 v3Dir);
    /// Turns it further by so many degrees.
    void SetRotation(float rot);

    void FindFaults(std::vector<std::string>& listFault) const override;

protected:
    void Place(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec2 v2Size, float fTime_FadeIn,
               float fTime_Keep);

private:
    void OnCreated() override;
    void OnFrame() override;
    void Play(std::string_view szState, float fSpeed);

    float m_fTime_FadeIn = 0;
    float m_fTime_Keep = 0;
    engine::Ref<engine::Node> m_pFollowTarget;
    double m_fTime_LastRecycle = 0;
    bool m_bIsWorking = false;
    int m_nShowing = 0;
};

/// A round warning of that radius about its position.
class CIndicatorCircle final : public CIndicatorBase {
public:
    /// Places it for its next showing, which `Active` starts; the times are in scaled seconds.
    void Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                     float fTime_Keep);
};

/// It reaches `fHeight` ahead of its position.
class CIndicatorBox final : public CIndicatorBase {
public:
    void Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth, float fHeight,
                     float fTime_FadeIn, float fTime_Keep);
};

/// Up to a half disc, made of the quarters "Img_Left" and "Img_Right" and the edges "Line_Left" and "Line_Right".
class CIndicatorSector final : public CIndicatorBase {
public:
    void Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist, float fAngle,
                     float fTime_FadeIn, float fTime_Keep);
};

/// One showing of a pooled indicator. It may be kept: once the pool has lent the indicator again, it names nothing.
class CIndicatorHandle {
public:
    CIndicatorHandle() = default;
    explicit CIndicatorHandle(CIndicatorBase& indicator) : m_pIndicator(&indicator), m_nShowing(indicator.Showing()) {}

    /// The indicator while it still shows this showing; null once it has been recycled or lent again.
    CIndicatorBase* Get() const {
        return m_pIndicator && m_pIndicator->Showing() == m_nShowing ? m_pIndicator.Get() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    /// Hides this showing; nothing once it is over.
    void ShutDown() const {
        if (CIndicatorBase* pIndicator = Get()) pIndicator->ShutDown();
    }

private:
    engine::Ref<CIndicatorBase> m_pIndicator;
    int m_nShowing = 0;
};

/// Lends indicators from its pools. The handle is empty when the template is missing. The follow target may be null.
class IIndicatorSystem : public engine::Object {
public:
    /// Makes the pools' canvas; Release destroys it with every indicator.
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// Each places an idle indicator of its shape as its `Initialized` says and shows it at once.
    virtual CIndicatorHandle PlayCircle(engine::Node* pFollowTarget, engine::Vec3 v3Pos, float fRadius,
                                        float fTime_FadeIn, float fTime_Keep) = 0;
    virtual CIndicatorHandle PlayBox(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                                     float fHeight, float fTime_FadeIn, float fTime_Keep) = 0;
    virtual CIndicatorHandle PlaySector(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                        float fDist, float fAngle, float fTime_FadeIn, float fTime_Keep) = 0;
};

/// Keeps one pool of indicators of each shape, cloned from their templates on a canvas of their own that outlives
/// scene loads, and lends an idle one for each warning. Releasing it destroys them all.
class CIndicatorSystem final : public IIndicatorSystem {
public:
    enum class eIndicatorEnum { Circle, Box, Sector };

    static constexpr std::string_view ASSET_NAME_CIRCLE = "indicator_circle.prefab";
    static constexpr std::string_view ASSET_NAME_BOX = "indicator_box.prefab";
    static constexpr std::string_view ASSET_NAME_SECTOR = "indicator_sector.prefab";

    bool Create() override;
    void Release() override;
    /// An empty handle when the shape's template cannot be loaded or the pools' canvas is not made.
    CIndicatorHandle PlayCircle(engine::Node* pFollowTarget, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                                float fTime_Keep) override;
    CIndicatorHandle PlayBox(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                             float fHeight, float fTime_FadeIn, float fTime_Keep) override;
    CIndicatorHandle PlaySector(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist,
                                float fAngle, float fTime_FadeIn, float fTime_Keep) override;

private:
    CIndicatorBase* GetIndicator(eIndicatorEnum eEnum);
    template <class Kind, class... Args>
    CIndicatorHandle Play(eIndicatorEnum eEnum, Args... args);

    engine::Ref<engine::Node> m_pRoot;
    std::map<eIndicatorEnum, std::vector<engine::Ref<CIndicatorBase>>> m_dicIndicators;
};
