#include "hud/fight/fight_ui_system.h"

#include <algorithm>
#include <span>

#include <utility>

#include "combat/fight/fight_system.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/base/globals.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/font.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/kinds.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "hud/fight/monster_info.h"
#include "hud/fight/world_bars.h"
#include "hud/head_talk.h"
#include "hud/slider_follow.h"
#include "hud/world/boxes_near.h"
#include "hud/world/label_stacking.h"
#include "presentation/animation_triggers.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"

namespace {

using engine::Vec3;
using enum eFightFlyTextEnum;

constexpr std::string_view kFlyTextTemplate = "ui_fight_flytext.prefab";
constexpr std::string_view kKillCountTemplate = "ui_KillCount.prefab";
constexpr std::string_view kKillCountState = "ui_common_getchallegetext";
/// A hundred canvas units to the world unit, as every canvas of the world has.
constexpr float kWorldCanvasScale = 0.01f;

constexpr float kFadeAlphaSeconds = 0.3f;
constexpr float kFadeOutlineSeconds = 0.15f;
constexpr float kCurveFadeDelay = 0.1f;
constexpr float kUpFadeDelay = 1;
constexpr float kUpSpeed = 0.3f;
constexpr float kLaunchUp = CUIFightFlyText::LAUNCH_UP;
/// World units between the words of two texts at rest, one over the other.
constexpr float kRestingApart = 0.04f;
/// How far round a text coming to rest the labels that it keeps clear of are looked for, in world units: as far as
/// it may step aside.
constexpr float kNearLabels = 3;

/// How far across a text must step, that way (1 east, -1 west), to stand clear of every box it would cover.
float AsideClearOfEarlier(const engine::Rect& box, std::span<const engine::Rect> listEarlier, float fGap, float fWay) {
    float fShift = 0;
    for (std::size_t nPass = 0; nPass <= listEarlier.size(); ++nPass) {
        bool bMoved = false;
        for (const engine::Rect& other : listEarlier) {
            const engine::Rect moved{box.min + engine::Vec2{fShift, 0}, box.max + engine::Vec2{fShift, 0}};
            if (!moved.Overlaps(other)) continue;
            fShift += fWay > 0 ? other.max.x - moved.min.x + fGap : other.min.x - moved.max.x - fGap;
            bMoved = true;
        }
        if (!bMoved) break;
    }
    return fShift;
}

/// What the labels under `node` draw, and where those that have faded out for a while, to make room or to keep under a
/// control, come back.
/// With `bShownFarOff`, the shown pictures are known to lie far from every text looked about, and are left out.
void AddDrawnBoxes(const engine::Node& node, std::vector<engine::Rect>& listBox, bool bShownFarOff = false) {
    if (!node.IsActiveInHierarchy()) return;
    node.VisitInChildren<engine::Renderer>([&](const engine::Renderer& renderer) {
        if (bShownFarOff && renderer.IsEnabled() && renderer.GetNode().IsActiveInHierarchy()) return;
        const engine::Rect bounds = renderer.KeptWorldBounds();
        if (bounds.Size().x > 0 && bounds.Size().y > 0) listBox.push_back(bounds);
    });
}

/// Whether a plate's shown area, widened by more than the rounding in which a kept area may differ from its pictures'
/// own bounds, meets any of the places looked about.
bool MeetsAny(const engine::Rect& area, std::span<const engine::Rect> listNear) {
    const float fReach =
        std::max({std::abs(area.min.x), std::abs(area.min.y), std::abs(area.max.x), std::abs(area.max.y)});
    const engine::Vec2 v2Slack(1e-4f * (1 + fReach));
    const engine::Rect widened{area.min - v2Slack, area.max + v2Slack};
    return std::ranges::any_of(listNear, [&](const engine::Rect& near) { return widened.Overlaps(near); });
}

/// What is drawn over a player's character of her hit points and energy: the game's own bars, with the number beside
/// the hit points, and the bars that a place for two sends to both screens.
void AddCharacterBars(const engine::Node& character, std::vector<engine::Rect>& listBox) {
    character.VisitInChildren<CUISliderFollow>(
        [&](const CUISliderFollow& bar) { AddDrawnBoxes(bar.GetNode(), listBox); });
    character.VisitInChildren<CUICharacterHP>([&](const CUICharacterHP& hp) {
        if (const engine::WorldText* pNumber = hp.m_pLb_HP.Get()) AddDrawnBoxes(pNumber->GetNode(), listBox);
    });
}

/// What a number of a blow comes to rest clear of, in world units: the names and bars over the fighters, the hit
/// points and energy over the players' characters (in a place for two, the friend's as well as one's own, with the
/// friend's tag), and the lines that anyone says over their head.
std::vector<engine::Rect> LabelsKeptClear(std::span<const engine::Rect> listNear) {
    std::vector<engine::Rect> listBox;
    // Of a plate far from every text, only the pictures switched off on it can count: the few plates that have one
    // are found from those pictures, not by visiting every plate of a battle.
    std::vector<const CUIMonsterInfo*> listSwitchedOff;
    for (const engine::Renderer* pOff : engine::SwitchedOffRenderers()) {
        if (const CUIMonsterInfo* pInfo = pOff->GetNode().GetInParents<CUIMonsterInfo>())
            listSwitchedOff.push_back(pInfo);
    }
    std::ranges::sort(listSwitchedOff);
    // A plate's shown pictures far from every text looked about can never be in the way of one: the plate's kept area
    // tells so without working out where each of them is now, which in a battle is most of the plates.
    for (const CUIMonsterInfo* pInfo : engine::EnabledOfKind<CUIMonsterInfo>()) {
        if (!pInfo->GetNode().IsActiveInHierarchy()) continue;
        const std::optional<engine::Rect> area = pInfo->ShownArea();
        const bool bFarOff = !area || !MeetsAny(*area, listNear);
        if (bFarOff && !std::ranges::binary_search(listSwitchedOff, pInfo)) continue;
        AddDrawnBoxes(pInfo->GetNode(), listBox, bFarOff);
    }
    for (const CStackedWorldLabel* pLabel : engine::EnabledOfKind<CStackedWorldLabel>()) {
        if (!pLabel->Above<CUIMonsterInfo>()) AddDrawnBoxes(pLabel->GetNode(), listBox);
    }
    std::vector<const engine::Node*> listCharacter;
    if (const engine::Node* pCharacter = StackedLabelsCharacter()) listCharacter.push_back(pCharacter);
    for (const auto& [pPlayer, body] : StackedLabelsPlayersBodies()) {
        if (std::ranges::find(listCharacter, pPlayer) == listCharacter.end()) listCharacter.push_back(pPlayer);
    }
    for (const engine::Node* pCharacter : listCharacter) AddCharacterBars(*pCharacter, listBox);
    for (const CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
        if (!pBubble->IsWorking() || !pBubble->GetNode().IsActiveInHierarchy()) continue;
        if (const engine::Rect bubble = pBubble->Box(); bubble.Size().x > 0) listBox.push_back(bubble);
    }
    return listBox;
}

struct sFlyTextColors {
    engine::Color text;
    engine::Color outline;
};

sFlyTextColors ColorsOf(eFightFlyTextEnum eKind) {
    using Text = CUIDefine::sTextProp;
    switch (eKind) {
        case MianYi:
        case GeDang:
        case ResistBuff: return {Text::yellowColor, {0, 0, 0, 1}};
        case AddHP: return {Text::fight_Text_Green, Text::fight_Outline_Green};
        case Attack_Buff: return {CUIDefine::Rgb(0x54E0D4), CUIDefine::Rgb(0x002335)};
        case Attack_Weakness: return {Text::redColor, Text::redColor};
        case Attack_Normal:
        case Attack_NormalCrit: break;
    }
    return {Text::fight_Text_Red, Text::fight_Outline_Red};
}

engine::Node& MakeWorldCanvas(const char* szName, int nOrder) {
    engine::Node& root = engine::Node::Create(szName);
    root.SetLayer(engine::LayerOf("UI"));
    root.SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
    auto& canvas = root.Add<engine::WorldCanvas>();
    canvas.SetSortingLayer(engine::SortingLayer::UI);
    canvas.SetSortingOrder(nOrder);
    engine::Scenes::KeepAcrossLoads(root);
    return root;
}

engine::Node* Instantiate(std::string_view szTemplate, engine::Node* pParent) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplate);
    if (!pTemplate || !pParent) return nullptr;
    return &pTemplate->Root().CloneAt({}, {}, pParent);
}

/// What the words of a label cover in the world now, in world units; none while it shows none.
std::optional<engine::Rect> WordsOf(const engine::Text& label) {
    if (label.GetText().empty() || !label.GetNode().IsActiveInHierarchy()) return std::nullopt;
    const engine::RectTransform* pRect = label.GetNode().FindRect();
    if (!pRect) return std::nullopt;
    const engine::Rect local = pRect->LocalRect();
    const engine::Rect world = pRect->WorldRect();
    if (local.Size().x <= 0 || local.Size().y <= 0) return std::nullopt;
    // The words stand in the middle of the label's rectangle, which is wider and taller than a number.
    const engine::Vec2 v2PerUnit = world.Size() / local.Size();
    const float fShrunk = label.FontSize() > 0 ? label.DrawnFontSize() / label.FontSize() : 1;
    const engine::Vec2 v2Words{std::min(label.PreferredWidth() * fShrunk, local.Size().x),
                               std::min(label.DrawnFontSize() * static_cast<float>(label.LineCount()), local.Size().y)};
    const engine::Vec2 v2Half = v2Words * v2PerUnit / 2.0f;
    return engine::Rect{world.Center() - v2Half, world.Center() + v2Half};
}

}  // namespace

void CUIFightFlyText::InitComponent() {
    m_bInitComponent = true;
    if (engine::Node* pLabel = GetNode().Find("Lb_Text")) {
        m_pLb_Text = pLabel->Get<engine::Text>();
        m_pOutLine = pLabel->Get<engine::Outline>();
    }
    m_pImg_Crit = GetNode().Find("Img_Crit");
    m_pCanvasGroup = GetNode().Get<engine::CanvasGroup>();
}

void CUIFightFlyText::Reset() {
    m_bComingToRest = false;
    m_bFadeStarted = false;
    m_bIsWorking = false;
    // A text freed by its flight time must not be shut down later by the schedule of its previous use.
    CancelCall(&CUIFightFlyText::ShutDown);
    if (engine::CanvasGroup* pGroup = m_pCanvasGroup.Get()) {
        engine::tween::Kill(*pGroup);
        pGroup->alpha = 1;
    }
    if (engine::Outline* pOutline = m_pOutLine.Get()) engine::tween::Kill(*pOutline);
    GetNode().SetLocalScale({1, 1, 1});
    fTimeCount = 0;
    m_wordsCover.Release();
    m_burstCover.Release();
}

void CUIFightFlyText::Initialize(sFightFlyTextData data) {
    if (!m_bInitComponent) InitComponent();
    Reset();
    if (!GetNode().IsActiveSelf()) GetNode().SetActive(true);

    // Every hit is shown at the full enlargement, and a normal hit as a crit.
    data.fScalePercent = 1;
    if (data.eEnum == Attack_Normal) data.eEnum = Attack_NormalCrit;

    Vec3 v3Pos = data.v3StartPos;
    if (data.eEnum == AddHP) {
        v3Pos += Vec3(0, OFFSET_Y, 0);
        v3StartVolecity = {0, kUpSpeed, 0};
    } else {
        const bool bRight = data.eHorDir == eFightFlyTextHorDir::Right;
        v3Pos += Vec3(bRight ? OFFSET_X : -OFFSET_X, 0, 0);
        auto& random = engine::Random::Shared();
        const float a = random.Float(OFFSET_X - OFFSET_RANDOM, OFFSET_X + OFFSET_RANDOM);
        const float b = random.Float(OFFSET_Y - OFFSET_RANDOM, OFFSET_Y + OFFSET_RANDOM);
        v3StartVolecity = {bRight ? 2 * a : -2 * a, 2 * b + kLaunchUp, 0};
    }
    v3Gravity = {};
    GetNode().SetPosition(v3Pos);
    // Where it stands as placed, which its canvas may round: the top of its arc is found against that.
    v3LastPos = GetNode().Position();
    m_fHighestRest = v3Pos.y + HighestArc();
    m_fLaunchX = data.v3StartPos.x;

    m_eFlyTextEnum = data.eEnum;
    const auto colors = ColorsOf(m_eFlyTextEnum);
    if (engine::Text* pLabel = m_pLb_Text.Get()) {
        pLabel->SetText(data.szText);
        pLabel->SetColor(colors.text);
    }
    if (engine::Outline* pOutline = m_pOutLine.Get()) pOutline->SetColor(colors.outline);

    const float fScale = data.bScalePercent ? SCALE_MIN + (SCALE_MAX - SCALE_MIN) * data.fScalePercent : 1;
    GetNode().SetLocalScale({fScale, fScale, 1});
}

void CUIFightFlyText::Active() {
    m_bIsWorking = true;
    CallLater(TIME_SHUTDOWN, &CUIFightFlyText::ShutDown);
}

void CUIFightFlyText::ShutDown() {
    Reset();
    GetNode().SetActive(false);
}

void CUIFightFlyText::OnLateFrame() {
    if (!m_bIsWorking) return;
    const float fDt = engine::Time::UnscaledDelta();
    switch (m_eFlyTextEnum) {
        case AddHP: OnUpdate_Up(); break;
        case Attack_Buff:
        case Attack_Weakness: OnUpdate_Curve(fDt); break;
        default: OnUpdate_CurveTop(fDt); break;
    }
    if (m_bIsWorking && fTimeCount >= TIME_SHUTDOWN) return ShutDown();
    if (m_bIsWorking) HideUnderControls();
}

void CUIFightFlyText::HideUnderControls() {
    const engine::Camera* pCamera = engine::Camera::Main();
    const std::optional<engine::Rect> words = WordsBox();
    if (!pCamera || !words) {
        m_wordsCover.Release();
        m_burstCover.Release();
        return;
    }
    const engine::Rect screenRect = ScreenRectOf(*pCamera, WithBurst(*words));
    if (engine::Node* pLabel = m_pLb_Text ? &m_pLb_Text->GetNode() : nullptr)
        m_wordsCover.CoverPlaced(*pLabel, screenRect);
    if (engine::Node* pBurst = m_pImg_Crit.Get()) m_burstCover.CoverPlaced(*pBurst, screenRect);
}

void CUIFightFlyText::Fall(float fDt) {
    fTimeCount += fDt;
    v3Gravity.y = GRAVITY * fTimeCount;
    engine::Node& node = GetNode();
    node.SetPosition(node.Position() + v3Gravity * fDt);
    node.SetPosition(node.Position() + v3StartVolecity * fDt);
}

float CUIFightFlyText::WorldPerLabelUnit() const {
    const engine::Text* pLabel = m_pLb_Text.Get();
    const engine::RectTransform* pRect = pLabel ? pLabel->GetNode().FindRect() : nullptr;
    if (!pRect || pRect->LocalRect().Size().x <= 0) return 0;
    return pRect->WorldRect().Size().x / pRect->LocalRect().Size().x;
}

std::optional<engine::Rect> CUIFightFlyText::WordsBox() const {
    const engine::Text* pLabel = m_pLb_Text.Get();
    return pLabel ? WordsOf(*pLabel) : std::nullopt;
}

float CUIFightFlyText::ApartAcross() const {
    const engine::Text* pLabel = m_pLb_Text.Get();
    if (!pLabel) return 0;
    return engine::Global<engine::Font>().Advance(U' ') * pLabel->DrawnFontSize() * WorldPerLabelUnit();
}

bool CUIFightFlyText::Rests() const {
    return m_bIsWorking && m_bFadeStarted && m_eFlyTextEnum != AddHP && m_eFlyTextEnum != Attack_Buff &&
           m_eFlyTextEnum != Attack_Weakness;
}

/// What the texts coming to rest in a frame keep clear of, gathered once for all of them, as none of it moves while
/// they are placed but themselves: the words of the texts at rest, each kept where it was placed, and the labels over
/// the fighters and the players, kept by the squares of the world, so that each text weighs those about it alone
/// rather than every label of a battle.
struct CUIFightFlyText::sInTheWay {
    sInTheWay(std::span<CUIFightFlyText* const> listText, std::span<const engine::Rect> listNear)
        : labels(2 * kNearLabels) {
        for (const CUIFightFlyText* pText : listText) {
            // One that has faded out is no longer seen, though it is yet to be freed.
            const engine::CanvasGroup* pGroup = pText->m_pCanvasGroup.Get();
            if (!pText->Rests() || (pGroup && pGroup->alpha <= 0)) continue;
            if (const std::optional<engine::Rect> words = pText->WordsBox()) listResting.emplace_back(pText, *words);
        }
        labels.Keep(LabelsKeptClear(listNear));
    }

    /// The resting texts, in the order of the pool, with their words where they stand.
    std::vector<std::pair<const CUIFightFlyText*, engine::Rect>> listResting;
    CBoxesNear labels;
};

void CUIFightFlyText::PlaceThoseComingToRest() {
    const CFightUISystem* pService = FindFightUISystem();
    if (!pService) return;
    const std::vector<CUIFightFlyText*> listText = pService->FlyTexts();
    // Gathered only in a frame where a text comes to rest.
    std::optional<sInTheWay> inTheWay;
    // Where each of them looks for the labels in its way, known before any is placed, as none moves but itself.
    std::vector<engine::Rect> listNear;
    for (const CUIFightFlyText* pText : listText) {
        if (!pText->m_bComingToRest || !pText->Rests()) continue;
        if (const std::optional<engine::Rect> box = pText->WordsBox()) {
            const engine::Rect drawn = pText->WithBurst(*box);
            listNear.push_back({drawn.min - engine::Vec2(kNearLabels), drawn.max + engine::Vec2(kNearLabels)});
        }
    }
    for (CUIFightFlyText* pText : listText) {
        if (!std::exchange(pText->m_bComingToRest, false) || !pText->Rests()) continue;
        if (!inTheWay) inTheWay.emplace(listText, listNear);
        pText->ClimbOverThoseAtRest(*inTheWay);
        pText->HideUnderControls();
        // Those placed after it weigh it where it now stands.
        for (auto& [pResting, words] : inTheWay->listResting) {
            if (pResting != pText) continue;
            if (const std::optional<engine::Rect> placed = pText->WordsBox()) words = *placed;
        }
    }
}

void CUIFightFlyText::ClimbOverThoseAtRest(sInTheWay& inTheWay) {
    const std::optional<engine::Rect> box = WordsBox();
    if (!box) return;
    // Two numbers side by side on one line read as one ("31" by "017" reads "31017") unless a space parts them: each
    // is kept off as far across as that.
    const engine::Vec2 v2Apart{ApartAcross(), 0};
    // It only climbs straight up or steps straight across, so only what lies in its column or its row can ever be in
    // its way: the rest of a large battle's numbers are left out, and those kept stay in their order.
    const auto inColumnOrRow = [&](const engine::Rect& other) {
        return (box->min.x <= other.max.x && other.min.x <= box->max.x) ||
               (box->min.y <= other.max.y && other.min.y <= box->max.y);
    };
    std::vector<engine::Rect> listInTheWay;
    for (const auto& [pOther, other] : inTheWay.listResting) {
        if (pOther == this) continue;
        const engine::Rect apart{other.min - v2Apart, other.max + v2Apart};
        if (inColumnOrRow(apart)) listInTheWay.push_back(apart);
    }
    // The names, bars and her own hit points are kept clear of the whole of what it draws, its burst with its words:
    // each is widened by as much as the burst reaches past the words, and weighed against the words.
    const engine::Rect drawn = WithBurst(*box);
    const engine::Rect near{drawn.min - engine::Vec2(kNearLabels), drawn.max + engine::Vec2(kNearLabels)};
    std::vector<engine::Rect> listLabels;
    inTheWay.labels.Near(near, listLabels);
    for (const engine::Rect& label : listLabels) {
        const engine::Rect widened{label.min - (box->min - drawn.min), label.max + (drawn.max - box->max)};
        if (inColumnOrRow(widened)) listInTheWay.push_back(widened);
    }
    const float fLift = LiftClearOfEarlier(*box, listInTheWay, kRestingApart);
    if (fLift <= 0) return;
    if (GetNode().Position().y + fLift <= m_fHighestRest) {
        GetNode().SetPosition(GetNode().Position() + Vec3(0, fLift, 0));
        return;
    }
    // Where there is no room beside them near whom it hit either, as in a long flurry, it climbs over them after all:
    // a name under it for a moment is read again soon after, two numbers run together never.
    const std::optional<float> fAside = StepAside(*box, listInTheWay);
    GetNode().SetPosition(GetNode().Position() + (fAside ? Vec3(*fAside, 0, 0) : Vec3(0, fLift, 0)));
}

engine::Rect CUIFightFlyText::WithBurst(const engine::Rect& words) const {
    engine::Rect drawn = words;
    if (const engine::Node* pBurst = m_pImg_Crit.Get(); pBurst && pBurst->IsActiveInHierarchy() && pBurst->FindRect()) {
        const engine::Rect burst = pBurst->FindRect()->WorldRect();
        drawn = {glm::min(drawn.min, burst.min), glm::max(drawn.max, burst.max)};
    }
    return drawn;
}

std::optional<float> CUIFightFlyText::StepAside(const engine::Rect& box,
                                                std::span<const engine::Rect> listInTheWay) const {
    const float fOut = GetNode().Position().x >= m_fLaunchX ? 1.0f : -1.0f;
    const float fAway = AsideClearOfEarlier(box, listInTheWay, kRestingApart, fOut);
    const float fBack = AsideClearOfEarlier(box, listInTheWay, kRestingApart, -fOut);
    // Only as far as the labels that it keeps clear of were looked for: further off, it would no longer read as the
    // number of whom it hit, and might lie on what was not looked at.
    const bool bAwayInReach = std::abs(fAway) <= kNearLabels;
    const bool bBackInReach = std::abs(fBack) <= kNearLabels;
    if (bAwayInReach && (!bBackInReach || std::abs(fAway) <= std::abs(fBack))) return fAway;
    if (bBackInReach) return fBack;
    return std::nullopt;
}

void CUIFightFlyText::OnUpdate_CurveTop(float fDt) {
    if (m_bFadeStarted) return;
    const Vec3 v3Pos = GetNode().Position();
    if (v3Pos.y < v3LastPos.y) {
        m_bComingToRest = true;
        return StartFade(TIME_CURVETOP_KEEP);
    }
    v3LastPos = v3Pos;
    Fall(fDt);
}

void CUIFightFlyText::OnUpdate_Curve(float fDt) {
    if (!m_bFadeStarted) {
        const Vec3 v3Pos = GetNode().Position();
        if (v3Pos.y < v3LastPos.y) {
            StartFade(kCurveFadeDelay, true);
        } else {
            v3LastPos = v3Pos;
        }
    }
    Fall(fDt);
}

void CUIFightFlyText::OnUpdate_Up() {
    if (!m_bFadeStarted) StartFade(kUpFadeDelay);
    engine::Node& node = GetNode();
    node.SetPosition(node.Position() + v3StartVolecity * engine::Time::UnscaledDelta());
}

void CUIFightFlyText::StartFade(float fDelay, bool bOutlineOnGameTime) {
    m_bFadeStarted = true;
    if (engine::CanvasGroup* pGroup = m_pCanvasGroup.Get()) {
        engine::tween::Fade(*pGroup, 0, kFadeAlphaSeconds).After(fDelay).Unscaled();
    }
    if (engine::Outline* pOutline = m_pOutLine.Get()) {
        engine::tween::Fade(*pOutline, 0, kFadeOutlineSeconds).After(fDelay).Unscaled(!bOutlineOnGameTime);
    }
}

void CUIKillCountText::OnCreated() {
    if (!szText) szText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include);
    if (auto* pRelay = GetNode().GetInChildren<CAnimationEventTrigger>(engine::Inactive::Include)) {
        pRelay->SetOnEndCallback({this, &CUIKillCountText::OnFinishCallback}, true);
    }
}

void CUIKillCountText::Initialize(const sKillCountTextData& data) {
    GetNode().SetPosition(data.pos);
    if (engine::Text* pLabel = szText.Get()) pLabel->SetText(data.szText);
    // Shown first, so that its animator takes the state.
    if (!GetNode().IsActiveSelf()) GetNode().SetActive(true);
    if (auto* pAnimator = GetNode().GetInChildren<engine::Animator>()) pAnimator->PlayFrom(kKillCountState);
}

void CUIKillCountText::OnFinishCallback() {
    m_controlCover.Release();
    GetNode().SetActive(false);
}

void CUIKillCountText::OnLateFrame() {
    engine::Text* pLabel = szText.Get();
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pLabel || !pCamera || !pLabel->GetNode().IsActiveInHierarchy()) return m_controlCover.Release();
    const std::optional<engine::Rect> words = WordsOf(*pLabel);
    if (!words) return m_controlCover.Release();
    m_controlCover.CoverPlaced(pLabel->GetNode(), ScreenRectOf(*pCamera, *words));
}

bool CUI_Game_ScreenEffect::OnLoadWidget() {
    if (engine::Node* pBlood = GetOptionalNode("Panel_Blood")) {
        if (auto* pGroup = pBlood->Get<engine::CanvasGroup>()) pGroup->alpha = 0;
        pBlood->SetActive(false);
    }
    return true;
}

void CUI_Game_ScreenEffect::ShowBloodEffect(eScreenEffectBlood eStrength) {
    float fAlpha = 0;
    switch (eStrength) {
        case eScreenEffectBlood::Slight: fAlpha = 0.25f; break;
        case eScreenEffectBlood::Normal: fAlpha = 0.5f; break;
        case eScreenEffectBlood::Heavy: fAlpha = 0.75f; break;
        case eScreenEffectBlood::Null:
        case eScreenEffectBlood::End: return;
    }
    engine::Node* pBlood = GetOptionalNode("Panel_Blood");
    auto* pGroup = pBlood ? pBlood->Get<engine::CanvasGroup>() : nullptr;
    if (!pGroup) return;
    pBlood->SetActive(true);
    pGroup->alpha = fAlpha;
    engine::tween::Kill(*pGroup);
    engine::tween::Fade(*pGroup, 0, fAlpha * 2).Unscaled().Then({this, &CUI_Game_ScreenEffect::OnEffectFinish});
}

void CUI_Game_ScreenEffect::OnEffectFinish() {
    engine::Node* pBlood = GetOptionalNode("Panel_Blood");
    if (!pBlood) return;
    if (auto* pGroup = pBlood->Get<engine::CanvasGroup>()) pGroup->alpha = 0;
    pBlood->SetActive(false);
}

bool CFightUISystem::Create() {
    m_pFlyTextRoot = &MakeWorldCanvas("FightUISystem_FlyText", kFlyTextOrder);
    m_pBuffRoot = &MakeWorldCanvas("FightUISystem_Buff", kBuffOrder);
    m_pKillCountRoot = &MakeWorldCanvas("FightUISystem_KillCount", kKillCountOrder);
    Frames::Sub(this, 0);
    return true;
}

void CFightUISystem::Release() {
    for (const auto& pText : std::exchange(m_listFlyText, {})) {
        if (pText) pText->GetNode().Destroy();
    }
    engine::DestroyAndClear(m_pFlyTextRoot);
    for (const auto& node : std::exchange(m_listBuffNode, {})) {
        if (engine::Node* pPanel = node.pPanelGO.Get()) pPanel->Destroy();
    }
    engine::DestroyAndClear(m_pBuffRoot);
    for (const auto& pText : std::exchange(m_listKillCount, {})) {
        if (pText) pText->GetNode().Destroy();
    }
    engine::DestroyAndClear(m_pKillCountRoot);
    Frames::UnSub(this);
}

CUIFightFlyText* CFightUISystem::GetFightFlyText() {
    for (const auto& pText : m_listFlyText) {
        if (pText && !pText->isWorking()) return pText.Get();
    }
    engine::Node* pNode = Instantiate(kFlyTextTemplate, m_pFlyTextRoot.Get());
    auto* pText = pNode ? pNode->GetInChildren<CUIFightFlyText>(engine::Inactive::Include) : nullptr;
    if (pText) m_listFlyText.emplace_back(pText);
    return pText;
}

CUIKillCountText* CFightUISystem::GetKillCountText() {
    for (const auto& pText : m_listKillCount) {
        if (pText && !pText->GetNode().IsActiveSelf()) return pText.Get();
    }
    engine::Node* pNode = Instantiate(kKillCountTemplate, m_pKillCountRoot.Get());
    auto* pText = pNode ? pNode->GetInChildren<CUIKillCountText>(engine::Inactive::Include) : nullptr;
    if (pText) m_listKillCount.emplace_back(pText);
    return pText;
}

void CFightUISystem::PlayFightText(const sFightFlyTextData& pData) {
    if (CUIFightFlyText* pText = GetFightFlyText()) {
        pText->Initialize(pData);
        pText->Active();
    }
}

void CFightUISystem::PlayKillCount(const sKillCountTextData& pData) {
    if (CUIKillCountText* pText = GetKillCountText()) pText->Initialize(pData);
}

void CFightUISystem::PlayScreenBloodEffect(eScreenEffectBlood eStrength) {
    if (auto* pWnd = FindWnd<CUI_Game_ScreenEffect>()) pWnd->ShowBloodEffect(eStrength);
}

void CFightUISystem::AddBuffPanel(engine::Node* pTargetGO, engine::Node* pPanelGO, engine::Vec3 v3Gap) {
    if (!pTargetGO || !pPanelGO || !m_pBuffRoot) return;
    if (auto* pCanvas = pPanelGO->Get<engine::WorldCanvas>()) pCanvas->DestroyNow();
    pPanelGO->SetParent(m_pBuffRoot.Get(), engine::Keep::World);
    pPanelGO->SetAngles({0, 0, 0});
    m_listBuffNode.push_back({pTargetGO, pPanelGO, v3Gap});
}

// Putting a bar where it already stands changes nothing, and a crowd's bars would each read their rectangles and that
// of their canvas for it in every frame.
void CFightUISystem::OnFrameCallback(float /*fDt*/) {
    const engine::Node* pRoot = m_pBuffRoot.Get();
    const std::uint32_t nRootPlace = pRoot ? pRoot->OwnPlaceVersion() : 0;
    const bool bRootMoved = nRootPlace != std::exchange(m_nBuffRootPlace, nRootPlace);
    for (std::size_t i = 0; i < m_listBuffNode.size();) {
        sUIBuffNode& node = m_listBuffNode[i];
        engine::Node* pPanel = node.pPanelGO.Get();
        engine::Node* pTarget = node.pTargetGO.Get();
        if (!pTarget) {
            if (pPanel) pPanel->Destroy();
            m_listBuffNode.erase(m_listBuffNode.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (node.bShowsBuffs) KeepOverItsOwner(node, *pTarget, bRootMoved);
        ++i;
    }
}

void CFightUISystem::KeepOverItsOwner(sUIBuffNode& node, engine::Node& target, bool bRootMoved) {
    engine::Node* pPanel = node.pPanelGO.Get();
    if (!pPanel) return;
    if (!target.IsActiveInHierarchy()) {
        if (pPanel->IsActiveSelf()) pPanel->SetActive(false);
        return;
    }
    if (!pPanel->IsActiveSelf()) pPanel->SetActive(true);
    const engine::Vec3 v3At = target.Position() + node.v3Gap;
    if (bRootMoved || v3At != node.v3Placed || pPanel->OwnPlaceVersion() != node.nPlaceVersion) {
        pPanel->SetPosition(v3At);
        node.v3Placed = v3At;
        node.nPlaceVersion = pPanel->OwnPlaceVersion();
    }
}

void CFightUISystem::SetBuffPanelShows(const engine::Node& panel, bool bShows) {
    const auto found = std::ranges::find(m_listBuffNode, panel.Identity(),
                                         [](const sUIBuffNode& node) { return node.pPanelGO.Identity(); });
    if (found == m_listBuffNode.end() || std::exchange(found->bShowsBuffs, bShows) == bShows || !bShows) return;
    // Left where it was, the bar may have missed any number of moves of its owner and of the canvas.
    if (engine::Node* pTarget = found->pTargetGO.Get()) KeepOverItsOwner(*found, *pTarget, true);
}

std::vector<CUIFightFlyText*> CFightUISystem::FlyTexts() const {
    std::vector<CUIFightFlyText*> listText;
    for (const auto& pText : m_listFlyText) {
        if (pText) listText.push_back(pText.Get());
    }
    return listText;
}

std::vector<CUIKillCountText*> CFightUISystem::KillCountTexts() const {
    std::vector<CUIKillCountText*> listText;
    for (const auto& pText : m_listKillCount) {
        if (pText) listText.push_back(pText.Get());
    }
    return listText;
}

CFightUISystem* FindFightUISystem() {
    const auto& pFight = Systems().fightSystem;
    return pFight ? dynamic_cast<CFightUISystem*>(pFight->fightUISystem()) : nullptr;
}
