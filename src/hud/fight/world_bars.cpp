/*
 * Keeps the bars, hit point numbers and name plates of characters in the world in step with the
 * game's state. The hit point and energy bars both end in an UpdateView that hands two shares to a
 * CUISliderFollow or hides it, and neither draws on being enabled until its launch has reached the
 * active step. Hit points are read again late in each frame, while energy is redrawn when its life
 * part reports a change. The fight-state bars share one base, which compares the fight object's
 * state with the one a subclass names and fills the bar from that subclass's progress.
 */
#include "hud/fight/world_bars.h"

#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/globals.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite_renderer.h"
#include "hud/slider_follow.h"
#include "world/game_scene_mgr.h"

using eFightObjState = IFightObj::eFightObjState;

namespace {

/// How far the plate under the hit points reaches past the number at each end, in world units.
constexpr float kNumberPlateMargin = 0.08f;

/// The plate under a number written from its left end fits the number, and goes with it when it is empty; so the
/// number reads over light ground as the names do.
void FitNumberPlate(const engine::WorldText& number) {
    // The search includes inactive nodes because an empty number switches its plate off below;
    // otherwise the plate could not be found again when the number returns.
    auto* pPlate = number.GetNode().GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    if (!pPlate) return;
    engine::Node& plate = pPlate->GetNode();
    plate.SetActive(!number.GetText().empty());
    if (number.GetText().empty()) return;
    const float fWidth = number.DrawnSize().x;
    // A number 1.0 wide gets a plate 1.16 wide centred at 0.5, so it runs from -0.08 to 1.08.
    pPlate->SetSize({fWidth + 2 * kNumberPlateMargin, pPlate->Size().y});
    const engine::Vec3 v3At = plate.LocalPosition();
    plate.SetLocalPosition({fWidth / 2, v3At.y, v3At.z});
}

}  // namespace

void CUICharacterHP::Describe(engine::Schema<CUICharacterHP>& schema) {
    schema.Field("m_pLb_HP", &CUICharacterHP::m_pLb_HP);
}

void CUICharacterHP::OnMonoLaunchCreate() {
    m_pFightObj = GetNode().GetInParents<CFightObj>();
    m_pSlider = GetNode().Get<CUISliderFollow>();
    if (!m_pFightObj) GetNode().SetActive(false);
}

void CUICharacterHP::OnMonoLaunchActive() {
    m_bInitilized = true;
    UpdateView();
}

// With both references cleared, UpdateView returns at its first check, even though m_bInitilized
// stays set.
void CUICharacterHP::OnMonoLaunchRelease() {
    m_pFightObj = nullptr;
    m_pSlider = nullptr;
}

void CUICharacterHP::OnEnabled() {
    if (m_bInitilized) UpdateView();
}

void CUICharacterHP::OnLateFrame() {
    UpdateView();
}

void CUICharacterHP::UpdateView() {
    const CFightObj* pFightObj = m_pFightObj.Get();
    CUISliderFollow* pSlider = m_pSlider.Get();
    if (!pFightObj || !pSlider) return;
    const float fShare = pFightObj->GetMaxHPGainPercent();
    const float fProgress = pFightObj->GetCurHPPercent();
    engine::WorldText* pNumber = m_pLb_HP.Get();
    // Full hit points hide the bar only outside a fight: at 30 of 30 it stays up while fighting
    // and goes once the fight ends.
    if (fProgress >= 1 && !pFightObj->IsFighting()) {
        if (pNumber) {
            pNumber->SetText("");
            // The plate is fitted after the text is set, since it reads both the text and its
            // drawn width.
            FitNumberPlate(*pNumber);
        }
        return pSlider->SetVisible(false);
    }
    if (pNumber) {
        pNumber->SetText(fmt::format("{}/{}", pFightObj->GetCurHP(), pFightObj->GetMaxHP()));
        FitNumberPlate(*pNumber);
    }
    pSlider->SetShares(fProgress, fShare);
    pSlider->SetVisible(true);
}

void CUICharacterEnergy::Describe(engine::Schema<CUICharacterEnergy>& schema) {
    schema.Field("m_pLifePart", &CUICharacterEnergy::m_pLifePart);
    schema.Field("m_pSlider", &CUICharacterEnergy::m_pSlider);
}

void CUICharacterEnergy::OnCreated() {
    // Without both references the component turns itself off and never subscribes, so
    // m_bSubscribed stays false and OnDestroyed has nothing to undo.
    if (!m_pLifePart || !m_pSlider) return SetEnabled(false);
    SubMonoLaunch(this, eMonoLaunchPriority::Default);
    m_bSubscribed = true;
}

void CUICharacterEnergy::OnDestroyed() {
    if (m_bSubscribed) UnSubMonoLaunch(this);
}

void CUICharacterEnergy::OnMonoLaunchCreate() {
    if (CLifePart* pLife = m_pLifePart.Get())
        m_subscriptions.Add(*pLife, &CLifePart::onEnergyChange, this, &CUICharacterEnergy::UpdateView);
}

void CUICharacterEnergy::OnMonoLaunchActive() {
    m_bInit = true;
    // If the node is inactive now, m_bInit is already set, so OnEnabled draws the bar when the
    // node comes up.
    if (GetNode().IsActiveInHierarchy()) UpdateView();
}

void CUICharacterEnergy::OnMonoLaunchRelease() {
    m_subscriptions.Clear();
}

void CUICharacterEnergy::OnEnabled() {
    if (m_bInit) UpdateView();
}

void CUICharacterEnergy::UpdateView() {
    const CLifePart* pLife = m_pLifePart.Get();
    CUISliderFollow* pSlider = m_pSlider.Get();
    if (!pLife || !pSlider) return;
    const float fProgress = pLife->GetEnergyProgress();
    // Unlike hit points, full energy hides the bar whether or not there is a fight, and the shares
    // are left as they were.
    if (fProgress >= 1) return pSlider->SetVisible(false);
    pSlider->SetShares(fProgress, pLife->GetMaxEnergyGainPercent());
    pSlider->SetVisible(true);
}

void CUICharacterName::Describe(engine::Schema<CUICharacterName>& schema) {
    schema.Field("m_pLb_Name", &CUICharacterName::m_pLb_Name);
    schema.Field("m_pBG", &CUICharacterName::m_pBG);
}

void CUICharacterName::OnEnabled() {
    CLanguageMgr::Instance().SubHandler(this);
}

void CUICharacterName::OnDisabled() {
    // The manager is looked up rather than assumed, so disabling does nothing here once it is
    // gone.
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

// The name comes from the scene's current character, not from the node this hangs on. Without a
// config entry the label keeps its text, and the plate is still fitted to it.
void CUICharacterName::Refresh() {
    engine::WorldText* pLabel = m_pLb_Name.Get();
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pLabel || !m_pBG || !pCharacter) return;
    if (const auto pConfig = FindConfig<sCharacterConfig>(pCharacter->nConfigID)) {
        pLabel->SetText(pConfig->Name());
    }
    FitNamePlate(*pLabel);
}

void CUISliderFightState::OnCreated() {
    m_pFightObj = GetNode().GetInParents<CFightObj>();
    // The order matters: Applies() may go straight through the fight object, so that is checked
    // first.
    if (!m_pFightObj || !m_pContent || !m_pFG || !Applies()) return GetNode().SetActive(false);
    // The full size is taken before SetValue first shrinks the bar, as every later width is a
    // share of it.
    m_v2MaxSize = m_pFG->Size();
    m_bContentShown = m_pContent->IsActiveSelf();
}

void CUISliderFightState::OnFrame() {
    const CFightObj* pFightObj = m_pFightObj.Get();
    if (!pFightObj) return;
    const bool bShown = pFightObj->GetState() == ShownState();
    // The content is switched only when the state changes, and progress is read only while the
    // state matches.
    if (bShown != m_bContentShown) {
        engine::Node* pContent = m_pContent.Get();
        if (!pContent) return;
        pContent->SetActive(bShown);
        m_bContentShown = bShown;
    }
    if (bShown) SetValue(Progress());
}

// Only the width follows the value: with a full width of 2, 0.25 draws 0.5 and 1.4 is clamped to 1
// and draws 2. An unchanged value leaves the sprite alone.
void CUISliderFightState::SetValue(float fValue) {
    m_value = engine::Clamp01(fValue);
    if (m_value == m_fPreValue) return;
    if (engine::SpriteRenderer* pFG = m_pFG.Get()) pFG->SetSize({m_value * m_v2MaxSize.x, m_v2MaxSize.y});
    m_fPreValue = m_value;
}

// Uses the fight object unchecked, relying on OnFrame having returned early when there is none.
float CUISliderQuitFight::Progress() const {
    return FightObj()->GetQuitFightProgress();
}

float CUISliderWarning::Progress() const {
    return FightObj()->GetWatchingProgress();
}

bool CUISliderWarning::Applies() const {
    return FightObj()->Watching_ShowSlider();
}
