#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "combat/fight/fight_ui_system.h"
#include "core/timers.h"
#include "hud/world/hud_cover.h"
#include "ui/ui_base.h"

namespace engine {
class CanvasGroup;
class Outline;
class Text;
}  // namespace engine

/// A number or notice that flies off a hit entity and fades. It is pooled: ShutDown frees it for the next hit.
class CUIFightFlyText : public engine::Component {
public:
    static constexpr float TIME_SHUTDOWN = 6.0f;
    /// Seconds that a text rests at the top of its arc before it fades.
    static constexpr float TIME_CURVETOP_KEEP = 1.0f;
    static constexpr float GRAVITY = -10.0f;
    static constexpr float OFFSET_X = 0.6f;
    static constexpr float OFFSET_Y = 0.4f;
    static constexpr float OFFSET_RANDOM = 0.2f;
    static constexpr float SCALE_MIN = 0.8f;
    static constexpr float SCALE_MAX = 1.2f;
    /// The upward speed that every flying text starts with over its random share, in world units per second.
    static constexpr float LAUNCH_UP = 2.5f;
    /// How far over its start a text flying on an arc comes to rest at the most: the top of the steepest launch, v²/2g.
    static constexpr float HighestArc() {
        const float fLaunch = 2 * (OFFSET_Y + OFFSET_RANDOM) + LAUNCH_UP;
        return fLaunch * fLaunch / (2 * -GRAVITY);
    }

    static void Describe(engine::Schema<CUIFightFlyText>& /*schema*/) {}

    /// Whether the text is in flight; a pooled text that is not may be taken for the next hit.
    bool isWorking() const { return m_bIsWorking; }
    /// The kind that is shown, which for a normal hit is the crit.
    eFightFlyTextEnum ShownKind() const { return m_eFlyTextEnum; }
    /// What its words cover in the world now, in world units; none while it shows none.
    std::optional<engine::Rect> WordsBox() const;
    /// Whether it rests at the top of its arc, or fades there.
    bool Rests() const;

    /// Shows the text at the hit, in the colours of its kind, ready to fly to the right or left, or straight up for
    /// healing; a normal hit is shown as a crit. It does not fly until `Active`.
    void Initialize(sFightFlyTextData data);
    /// Starts the flight; `ShutDown` follows after `TIME_SHUTDOWN` seconds.
    void Active();
    /// Hides the text and frees it for the pool.
    void ShutDown();
    /// Stops its fades and its scheduled shut-down, and sets it back to full alpha and scale.
    void Reset();
    /// Finds its label, outline, crit image and canvas group; `Initialize` does it on first use.
    void InitComponent();
    /// Hides its words and burst while what they cover on the screen meets a stick, a button or a panel of the play
    /// screen, as the names of the world are hidden there, and shows them again once clear: the play screen is drawn
    /// over the world, so a number must never be read over a control.
    void HideUnderControls();
    /// Places the texts that came to rest in this frame, once the names and bars over the fighters have taken their
    /// places in it, so that each is weighed against where they stand.
    static void PlaceThoseComingToRest();

private:
    struct sInTheWay;

    void OnLateFrame() override;

    void OnUpdate_CurveTop(float fDt);
    void OnUpdate_Curve(float fDt);
    void OnUpdate_Up();
    void Fall(float fDt);
    /// Rises over the words of the texts that came to rest before it and that it would lie on or stand beside closer
    /// than a space: two hits in quick succession would otherwise rest one on the other, or one against the other,
    /// and read as one number. It climbs no higher than the top of the steepest arc from where it was launched, under
    /// the name and bar of the one struck; where that leaves no room, it steps aside of them instead, and where a step
    /// near whom it hit leaves none either, it climbs higher. So it also keeps clear of the names and bars over the
    /// fighters near it and of the player's own hit points.
    void ClimbOverThoseAtRest(sInTheWay& inTheWay);
    /// Its words with the burst about them, where it shows one: what the labels near it are kept clear of.
    engine::Rect WithBurst(const engine::Rect& words) const;
    /// How far across it steps to stand clear of `listInTheWay`, in world units: the shorter way, and away from where
    /// it was launched where both are as short, no further than the labels kept clear of are looked for; none where
    /// neither way has room within that reach.
    std::optional<float> StepAside(const engine::Rect& box, std::span<const engine::Rect> listInTheWay) const;
    /// World units to one unit of its label's rectangle, as it is drawn now; 0 without a label.
    float WorldPerLabelUnit() const;
    /// The least room across between its words and those of another at rest on its line, in world units: a space at
    /// the size its words are drawn.
    float ApartAcross() const;
    /// The outline of a falling text fades on game time; everything else on real time.
    void StartFade(float fDelay, bool bOutlineOnGameTime = false);

    engine::Vec3 v3StartVolecity;
    engine::Vec3 v3Gravity;
    engine::Vec3 v3LastPos;
    /// The highest that the text comes to rest, climbing included: the top of the steepest arc from its start.
    float m_fHighestRest = 0;
    /// Across the world, where the one struck stood.
    float m_fLaunchX = 0;
    float fTimeCount = 0;
    eFightFlyTextEnum m_eFlyTextEnum = eFightFlyTextEnum::Attack_Normal;
    engine::Ref<engine::Text> m_pLb_Text;
    engine::Ref<engine::Node> m_pImg_Crit;
    engine::Ref<engine::Outline> m_pOutLine;
    engine::Ref<engine::CanvasGroup> m_pCanvasGroup;
    /// Its words and its burst each go under the controls on their own group, so that the fade of the whole text
    /// never gives back what a control hides, nor a control what the fade took away.
    CHudCover m_wordsCover;
    CHudCover m_burstCover;
    bool m_bInitComponent = false;
    bool m_bFadeStarted = false;
    bool m_bIsWorking = false;
    /// It reached the top of its arc in this frame and is yet to be placed.
    bool m_bComingToRest = false;
};

/// The text that a kill-count step of the story shows at a place, as long as its animation lasts.
class CUIKillCountText : public engine::Component {
public:
    static void Describe(engine::Schema<CUIKillCountText>& /*schema*/) {}

    /// Shows the text at the place and plays its animation from the start.
    void Initialize(const sKillCountTextData& data);
    /// The end of the animation: hides the text.
    void OnFinishCallback();

    engine::Ref<engine::Text> szText;

private:
    void OnCreated() override;
    /// Its words go under the sticks, buttons and panels of the play screen while they meet one, as the names do.
    void OnLateFrame() override;

    CHudCover m_controlCover;
};

/// The flash of blood over the whole screen when the player is hurt.
class CUI_Game_ScreenEffect final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ScreenEffect;
    CUI_Game_ScreenEffect() : CUIBase(kID) {}

    /// Restarts the flash at the strength's alpha, fading over twice that in seconds; Null and End do nothing.
    void ShowBloodEffect(eScreenEffectBlood eStrength);
    /// The flash has faded: hides its panel.
    void OnEffectFinish();

private:
    bool OnLoadWidget() override;
};

/// The floating texts, kill counts, blood flash and buff bars of fights, on canvases that outlast the scenes.
class CFightUISystem final : public IFightUISystem, public BaseCore::IFrameHandler {
public:
    /// A buff bar kept over its owner at an offset in the world.
    struct sUIBuffNode {
        engine::Ref<engine::Node> pTargetGO;
        engine::Ref<engine::Node> pPanelGO;
        engine::Vec3 v3Gap;
        /// Where it was last put, and the version of its own place then: once put, a bar over an owner who stands
        /// still stays where it is until something else moves it.
        std::optional<engine::Vec3> v3Placed = std::nullopt;
        std::uint32_t nPlaceVersion = 0;
        /// A bar with no buff to show draws nothing, and is left where it is until it has one.
        bool bShowsBuffs = true;
    };

    static constexpr int kFlyTextOrder = 305;
    static constexpr int kBuffOrder = 405;
    static constexpr int kKillCountOrder = 305;

    bool Create() override;
    void Release() override;
    void PlayFightText(const sFightFlyTextData& pData) override;
    void PlayKillCount(const sKillCountTextData& pData) override;
    void PlayScreenBloodEffect(eScreenEffectBlood eStrength) override;
    void AddBuffPanel(engine::Node* pTargetGO, engine::Node* pPanelGO, engine::Vec3 v3Gap) override;
    void OnFrameCallback(float fDt) override;
    /// The bar has come to show buffs, or has none left to show; one that comes to show them is put over its owner at
    /// once, so that it is never drawn where it was left.
    void SetBuffPanelShows(const engine::Node& panel, bool bShows);

    /// The pools, in the order in which their texts were made.
    std::vector<CUIFightFlyText*> FlyTexts() const;
    std::vector<CUIKillCountText*> KillCountTexts() const;
    /// The buff bars kept over their owners, in the order they were added.
    const std::vector<sUIBuffNode>& BuffNodes() const { return m_listBuffNode; }

private:
    CUIFightFlyText* GetFightFlyText();
    CUIKillCountText* GetKillCountText();
    /// Shows or hides the bar with its owner and puts it over the owner where either has moved.
    static void KeepOverItsOwner(sUIBuffNode& node, engine::Node& target, bool bRootMoved);

    engine::Ref<engine::Node> m_pFlyTextRoot;
    engine::Ref<engine::Node> m_pBuffRoot;
    std::vector<engine::Ref<CUIFightFlyText>> m_listFlyText;
    std::vector<sUIBuffNode> m_listBuffNode;
    /// The version of the own place of the bars' canvas when they were last put: a bar is put again after it moves.
    std::uint32_t m_nBuffRootPlace = 0;
    engine::Ref<engine::Node> m_pKillCountRoot;
    std::vector<engine::Ref<CUIKillCountText>> m_listKillCount;
};

/// Null outside the game world.
CFightUISystem* FindFightUISystem();
