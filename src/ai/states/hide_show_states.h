#pragma once

#include <limits>
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/time.h"

namespace engine {
class Node;
}

// The chase and the strike of a creature that lies hidden while it does not fight: the chase tells the creature when
// to show itself, the strike when it may hide again. Both games' hiding creatures share them: `TSeek` and `TAttack`
// are that game's chase and strike, `TData` the creature's record, which holds `Custom_fSeekShowDelayTime`.

/// Fades the creature towards hidden or shown by one frame, at the whole opacity in about 0.3 s, and gives every
/// sprite of the node and its children that is active now the new opacity. Returns the new opacity.
float StepHidingFade(engine::Node& node, bool bHide, float fCurAlpha);

/// Shows the creature once it has chased for `Custom_fSeekShowDelayTime`, or when its chase ends: when it reached its
/// prey, and, with `bMoveBrokenOffShows`, when its move broke off. A chase that a transition breaks off shows nothing.
template <class TSeek, class TData, bool bMoveBrokenOffShows>
class TAIState_HideSeek : public TSeek {
public:
    TAIState_HideSeek(std::string szMoveBehaviorName, bool bRotateToTarget, int nBreakOffStateID,
                      engine::Callback<> OnSeekShow)
        : TSeek(std::move(szMoveBehaviorName), bRotateToTarget, nBreakOffStateID),
          m_OnSeekShow(std::move(OnSeekShow)) {}
    TAIState_HideSeek(std::string szMoveBehaviorName, bool bRotateToTarget, int nBreakOffStateID, float fExitDist,
                      engine::Callback<> OnSeekShow)
        : TSeek(std::move(szMoveBehaviorName), bRotateToTarget, nBreakOffStateID, fExitDist),
          m_OnSeekShow(std::move(OnSeekShow)) {}

protected:
    void OnRelease() override {
        TSeek::OnRelease();
        m_OnSeekShow = {};
    }
    void OnActive() override {
        TSeek::OnActive();
        m_fSeekShowTimeCount = 0;
    }
    void OnShutDown() override {
        TSeek::OnShutDown();
        if (m_fSeekShowTimeCount >= 0) Show();
    }
    void OnUpdate() override {
        TSeek::OnUpdate();
        const auto* pData = this->template GetData<TData>();
        if (!pData) return;
        m_fSeekShowTimeCount += engine::Time::Delta();
        if (m_fSeekShowTimeCount >= pData->Custom_fSeekShowDelayTime) Show();
    }
    void OnChaseBrokenOff() override {
        if constexpr (!bMoveBrokenOffShows) m_fSeekShowTimeCount = kShown;
    }

private:
    /// Marks the chase as shown, so that it shows only once.
    static constexpr float kShown = -std::numeric_limits<float>::max();

    void Show() {
        m_fSeekShowTimeCount = kShown;
        if (m_OnSeekShow) m_OnSeekShow();
    }

    engine::Callback<> m_OnSeekShow;
    float m_fSeekShowTimeCount = 0;
};

/// Tells the creature when its strike, or whatever `TAttack` plays, is over: only when it ends of itself, never when a
/// fight broken off from outside ends it.
template <class TAttack>
class TAIState_HideAttack : public TAttack {
public:
    template <class... Args>
    explicit TAIState_HideAttack(engine::Callback<> onEnd, Args&&... arguments)
        : TAttack(std::forward<Args>(arguments)...), m_OnEnd(std::move(onEnd)) {}

protected:
    void OnRelease() override {
        TAttack::OnRelease();
        m_OnEnd = {};
    }
    void OnShutDown() override {
        TAttack::OnShutDown();
        if (m_OnEnd) m_OnEnd();
    }

private:
    engine::Callback<> m_OnEnd;
};
