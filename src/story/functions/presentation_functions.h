#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "engine/base/math.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/schema.h"
#include "story/functions/do_and_continue.h"

class CEntity;
class CRotationPart;
class ITipsSystem;

// Script functions that stage the story: words over the player, banners, fades, sleep, cut-scenes, a boss's trophy,
// and the small moves of scripted creatures.

/// A scripted creature's move to a free spot a set distance away, with the interaction point that follows it. The
/// kinds differ in how a spot counts as free and in which free spot they take.
class CFSMFunction_AnimalMove : public CFSMFunction_Base {
public:
    /// Continues the machine once the creature has arrived.
    void OnMoveEndCallback();

    /// How far the candidate spots lie from the creature, in world units.
    float m_fDist = 3;
    /// World units a second.
    float m_fSpeed = 5;
    engine::Ref<CEntity> m_pTargetEntity;
    /// Optional: an interaction point kept at the destination.
    engine::Ref<engine::Node> m_pOperatePointTransform;
    /// The destination chosen by the last trigger; (0, 0, 0) before the first.
    engine::Vec3 m_v3TargetPos{};
    /// Degrees between the candidate directions; none are tried at 0 or less.
    float m_fGapAngle = 30;

protected:
    template <class Kind>
    static void DescribeMove(engine::Schema<Kind>& schema, std::string_view szDist, std::string_view szSpeed);

    /// Whether the spot can be reached from where the creature stands.
    virtual bool IsFree(engine::Vec2 v2From, engine::Vec2 v2Spot) const = 0;
    /// The index of the chosen spot (the creature's own place is first), or none to stay.
    virtual std::optional<std::size_t> Choose(const std::vector<engine::Vec2>& listSpot) const = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnFrame() override { KeepOperatePoint(); }
    void OnDisabled() override { KeepOperatePoint(); }

    void KeepOperatePoint() const;
};

/// A dead chick flutters to a random free spot nearby, its own place among them.
class CFSMFunction_AI_ChickDead final : public CFSMFunction_AnimalMove {
public:
    static void Describe(engine::Schema<CFSMFunction_AI_ChickDead>& schema);

private:
    bool IsFree(engine::Vec2 v2From, engine::Vec2 v2Spot) const override;
    std::optional<std::size_t> Choose(const std::vector<engine::Vec2>& listSpot) const override;
};

/// A dead boar slides to the free spot farthest from the player, which may be its own.
class CFSMFunction_AI_YeZhuDead final : public CFSMFunction_AnimalMove {
public:
    static void Describe(engine::Schema<CFSMFunction_AI_YeZhuDead>& schema);

private:
    bool IsFree(engine::Vec2 v2From, engine::Vec2 v2Spot) const override;
    std::optional<std::size_t> Choose(const std::vector<engine::Vec2>& listSpot) const override;
};

/// Turns a creature to face the player at once. The machine stays.
class CFSMFunction_AI_Rotate2Character final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_AI_Rotate2Character>& schema);

    engine::Ref<CRotationPart> m_pRotationPart;

private:
    void OnTrigger(int nInputParam) override;
};

/// Words over the player's head.
class CFSMFunction_HeadTalk final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_HeadTalk>& schema);

    int m_nTalkID = 0;

private:
    bool Do() override;
};

/// Words over the player's head, one of the texts of a range of ids.
class CFSMFunction_HeadTalk_RandomID final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_HeadTalk_RandomID>& schema);

    CRandomIntWithoutGap m_pRandomIntWithoutGap;

private:
    bool Do() override;
};

/// A banner with an icon, a title and a text.
class CFSMFunction_ImportantTip final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_ImportantTip>& schema);

    std::string m_szTipIcon;
    int m_nTitleID = 0;
    int m_nDescId = 0;

private:
    bool Do() override;
};

/// The banner of a scene event; the kinds differ only in which banner.
class CFSMFunction_SceneEventBanner : public CFSMFunction_DoAndContinue {
public:
    /// The scene event's row.
    int m_nEventID = 0;

protected:
    template <class Kind>
    static void DescribeBanner(engine::Schema<Kind>& schema);

    virtual void Show(ITipsSystem& tips, std::string_view szName) const = 0;

private:
    bool Do() final;
};

/// The banner of a scene event that has begun.
class CFSMFunction_ImpotantTips_EventShow final : public CFSMFunction_SceneEventBanner {
public:
    static void Describe(engine::Schema<CFSMFunction_ImpotantTips_EventShow>& schema);

private:
    void Show(ITipsSystem& tips, std::string_view szName) const override;
};

/// The banner of a scene event that is over.
class CFSMFunction_ImpotantTips_EventFinish final : public CFSMFunction_SceneEventBanner {
public:
    static void Describe(engine::Schema<CFSMFunction_ImpotantTips_EventFinish>& schema);

private:
    void Show(ITipsSystem& tips, std::string_view szName) const override;
};

/// A boss has fallen: its kill count, with a trophy at the counts that earn one.
class CFSMFunction_KillCount final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_KillCount>& schema);

    /// The boss's unit.
    int m_nBossID = 0;

private:
    bool Do() override;
};

/// A cut-scene of the scene; the machine moves on when it has ended.
class CFSMFunction_PlayTimeline final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_PlayTimeline>& schema);

    /// Run by the cut-scene as it starts and as it ends: they run the calls bound to `m_onPlayVantorEvent` and
    /// `m_onFinishVantorEvent`, and the end moves the machine on with the function's number.
    void OnTimelineStartCallback();
    void OnTimelineEndCallback();

    std::string m_szTimelineName;
    engine::BoundCalls m_onPlayVantorEvent;
    engine::BoundCalls m_onFinishVantorEvent;

private:
    void OnTrigger(int nInputParam) override;
};

/// Covers the screen with a colour; the machine moves on behind it, and the colour then clears.
class CFSMFunction_ScreenFader final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_ScreenFader>& schema);

    /// Opens the fader with the colour and the times; once the screen is covered the machine moves on.
    void Play();
    void OnFadeInCallback();

    engine::Color m_pColor{0, 0, 0, 1};
    /// Seconds.
    float m_fTime_FadeIn = 2;
    float m_fTime_FadeOut = 2;

private:
    void OnTrigger(int /*nInputParam*/) override { Play(); }
};

/// Sleep behind a black screen, which moves the clock on.
class CFSMFunction_SleepBase : public CFSMFunction_Base {
public:
    /// The sleep itself, once the screen is black.
    void OnExConfirm();

protected:
    /// Game seconds slept.
    virtual int SleepSeconds() const = 0;
    /// Whether the machine moves on after the sleep.
    virtual bool ContinuesAfter() const = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// Sleeps until six in the morning. The machine stays, so the bed can be used again.
class CFSMFunction_Sleep2Tomorrow final : public CFSMFunction_SleepBase {
public:
    static void Describe(engine::Schema<CFSMFunction_Sleep2Tomorrow>& schema);

private:
    int SleepSeconds() const override;
    bool ContinuesAfter() const override { return false; }
};

/// Sleeps for some hours, and then moves the machine on.
class CFSMFunction_SleepHours final : public CFSMFunction_SleepBase {
public:
    static void Describe(engine::Schema<CFSMFunction_SleepHours>& schema);

    int m_nHours = 1;

private:
    int SleepSeconds() const override;
    bool ContinuesAfter() const override { return true; }
};
