#pragma once

#include <memory>
#include <vector>

#include "core/timers.h"
#include "engine/animation/animator.h"
#include "engine/base/subscriptions.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

class COperatePoint;
class COperatePointManager;
namespace engine {
class Animator;
class Sprite;
}  // namespace engine

/// The record that opens the tool information window.
struct sUI_Game_ToolInformation {
    std::vector<int> listTool;
    engine::Ref<engine::Node> pWorldTransform;
};

/// The marker states, each named after the animation that it plays.
enum class eOperatePointMarkState { Null, enter_in, enter_out, exit_in, exit_out };

/// The marker's animation as the player comes within range, the point becomes current, stops being current, and the
/// player goes out of range. The last request wins. Every marker over points of work, in either game, is one, so that
/// what keeps the labels of the world under the play screen finds them all by this one kind.
class COperatePointMarker {
public:
    void OnEnterIn();
    void OnExitIn();
    void OnUpdatePosition(engine::Vec2 v2CurPos);
    /// The node that carries what the marker draws.
    virtual engine::Node& MarkerNode() const = 0;

protected:
    ~COperatePointMarker() = default;
    /// Whether there is something to be done where it stands now; a marker with nothing behind it stays down.
    virtual bool Offers() const { return true; }

    void Play(eOperatePointMarkState eState);
    void Reset() { m_eState = eOperatePointMarkState::Null; }

    float m_fOut = 3;
    engine::Ref<engine::Animator> m_pAnimator;
    eOperatePointMarkState m_eState = eOperatePointMarkState::Null;
    /// What the marker hears of its points and of where the player stands, while it is enabled.
    engine::Subscriptions m_subscriptions;
};

/// The marker of one point, with the point's icon on its node "icon", in either game: `TPoint` is the point, and
/// `TManager::onUpdatePosition()` tells where the player stands. It hides itself without an animator or a point.
template <class TPoint, class TManager>
class TOperatePointDisplay : public engine::Component, public COperatePointMarker {
public:
    template <class T>
    static void DescribeDisplay(engine::Schema<T>& schema) {
        schema.Field("m_fOut", &TOperatePointDisplay::m_fOut);
    }

    /// Shows that sprite on the node "icon", null for none; nothing when there is no such node.
    void OnChangeSprite(const std::shared_ptr<engine::Sprite>& pSprite);

    engine::Node& MarkerNode() const override { return GetNode(); }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Ref<TPoint> m_pPoint;
};

template <class TPoint, class TManager>
void TOperatePointDisplay<TPoint, TManager>::OnCreated() {
    m_pAnimator = GetNode().template GetInChildren<engine::Animator>(engine::Inactive::Include);
    m_pPoint = GetNode().template GetInParents<TPoint>();
    if (!m_pAnimator || !m_pPoint) GetNode().SetActive(false);
}

template <class TPoint, class TManager>
void TOperatePointDisplay<TPoint, TManager>::OnEnabled() {
    COperatePointMarker* pMarker = this;
    if (TPoint* pPoint = m_pPoint.Get()) {
        OnChangeSprite(pPoint->UIIcon);
        m_subscriptions.Add(*pPoint, &TPoint::onEnterIn, pMarker, &COperatePointMarker::OnEnterIn);
        m_subscriptions.Add(*pPoint, &TPoint::onExitIn, pMarker, &COperatePointMarker::OnExitIn);
        m_subscriptions.Add(*pPoint, &TPoint::onChangeSprite, this, &TOperatePointDisplay::OnChangeSprite);
    }
    m_subscriptions.Add(TManager::onUpdatePosition, pMarker, &COperatePointMarker::OnUpdatePosition);
    Reset();
}

template <class TPoint, class TManager>
void TOperatePointDisplay<TPoint, TManager>::OnDisabled() {
    m_subscriptions.Clear();
    Reset();
}

template <class TPoint, class TManager>
void TOperatePointDisplay<TPoint, TManager>::OnChangeSprite(const std::shared_ptr<engine::Sprite>& pSprite) {
    if (auto* pIcon = GetNode().template Find<engine::SpriteRenderer>("icon")) pIcon->SetSprite(pSprite);
}

extern template class TOperatePointDisplay<COperatePoint, COperatePointManager>;

/// The marker of one point of the single-player game.
class COperatePointDisplay final : public TOperatePointDisplay<COperatePoint, COperatePointManager> {
public:
    static void Describe(engine::Schema<COperatePointDisplay>& schema) { DescribeDisplay(schema); }
};

/// One marker for several points, without an icon.
class COperatePointDisplayByList final : public engine::Component, public COperatePointMarker {
public:
    static void Describe(engine::Schema<COperatePointDisplayByList>& schema);

    std::vector<engine::Ref<COperatePoint>> m_listPoint;

    engine::Node& MarkerNode() const override { return GetNode(); }

private:
    /// While one of its points is shown.
    bool Offers() const override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Keeps its node where a target is, and shown while the target is, checked once a second.
class COperatePointFollow final : public engine::Component, public BaseCore::ITimerHandler {
public:
    static void Describe(engine::Schema<COperatePointFollow>& schema);

    void OnTimer(int dwEventID) override;

    engine::Ref<engine::Node> m_pTarget;

private:
    void OnCreated() override;
    void OnEnabled() override { OnTimer(0); }
    void OnLateFrame() override;
    void OnDestroyed() override;
};

/// The bar of a tool point's hit points, shown while the point is current.
class COperatePointHP final : public engine::Component {
public:
    static void Describe(engine::Schema<COperatePointHP>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void Show();
    void Hide();

    engine::Ref<COperatePoint> m_pPoint;
    /// What it hears of other objects' signals, from `OnCreated` to `OnDestroyed`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Lists the tools that can work the current tool point.
class COperatePointShowToolUI final : public engine::Component {
public:
    static void Describe(engine::Schema<COperatePointShowToolUI>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnDestroyed() override;

    void OnEnterIn();
    void OnExitIn();

    engine::Ref<COperatePoint> m_pOperatePoint;
    /// What it hears of other objects' signals, from `OnCreated` to `OnDestroyed`, or until it ends.
    engine::Subscriptions m_subscriptions;
};
