/*
 * Runs the boxing screens: the bracket that plays itself round by round, the banner that closes
 * itself, the sign-up poster and the board of coming opponents. The bracket chains its rounds with
 * timed waits owned by the window, and holds a lock on the input until its button appears; hiding
 * and releasing both stop the waits and give the lock back. The poster asks the clock and the day
 * of the last tournament whether it is open, on show and again on the press. The board reads its
 * rows from the boxing table each time it is shown.
 */
#include "windows/world/boxing_windows.h"

#include <fmt/format.h>

#include "buildings/staff/boxing_system.h"
#include "core/asset_mgr.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "data/translate_text.h"
#include "engine/animation/animator.h"
#include "engine/base/check.h"
#include "engine/base/enum_names.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "player/avatar/avatar_system.h"
#include "story/setpieces/boxing_tournament.h"
#include "ui/masks.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/avatar.h"
#include "world/clock/clock_system.h"

namespace {

using eAnimationEnum = sUI_Game_Boxing::eAnimationEnum;

// The slot whose animation ShowSlot works out itself instead of taking it from the record.
constexpr int kChampionSlot = 1;
constexpr float kConfirmFadeSeconds = 0.4f;
/// The look of a button that cannot be used now.
constexpr char kGreyedButton[] = "ui_button_disabled.png";

// Slot 5 is the node "Slot_5"; the bracket's nodes are found by this name alone.
std::string SlotName(int nIndex) {
    return fmt::format("Slot_{}", nIndex);
}

/// A pause that counts real seconds, so that it runs on while the window stands the game still.
engine::Tween& Wait(const engine::Object& owner, float fSeconds) {
    // The value run from 0 to 1 goes nowhere; the tween serves for its length and for the Then
    // that callers hang on it. The owner lets Kill stop it early.
    return engine::tween::Float(owner, 0, 1, fSeconds, [](float) {}).Linear().Unscaled();
}

}  // namespace

bool CUI_Game_Boxing::OnLoadWidget() {
    BindButton("Bt_Confirm", {this, &CUI_Game_Boxing::OnClickConfirm});
    return true;
}

// Resets the whole bracket before the first round is drawn, since a group draws just the slots it
// lists and the rest keep what they showed.
void CUI_Game_Boxing::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Boxing>();
    if (engine::Node* pButton = GetNode("Bt_Confirm")) {
        const engine::Node* pLabel = pButton->Find("Label");
        if (auto* pText = pLabel ? pLabel->Get<engine::Text>() : nullptr) pText->SetText(m_pCurData->szButtonText);
        pButton->SetActive(false);
    }
    // With a single group there is nothing to wait for: ShowGroup goes straight on to the button.
    SetNodeActive("Lb_Wait", m_pCurData->listDataGroup.size() > 1);
    // A record with nothing but an index has no name, no avatar and the empty animation, which
    // clears the slot.
    for (int nIndex = 1; nIndex <= kSlotCount; ++nIndex) ShowSlot({.nIndex = nIndex});
    // The flag is set only when a lock was really taken, and stops a second show from adding
    // another, so that one SubLock is enough to undo it.
    if (auto* pBlock = FindWnd<CUI_Game_Block>(); pBlock && !m_bInputHeld) {
        pBlock->AddLock();
        m_bInputHeld = true;
    }
    // A wait left from an earlier show would go on to call ShowGroup with its old index, beside
    // the new run.
    engine::tween::Kill(*this);
    ShowGroup(0);
}

// Draws one round and books the next. With three groups they appear at 0, 3 and 6 seconds, and the
// button comes together with the third.
void CUI_Game_Boxing::ShowGroup(std::size_t nGroup) {
    if (!m_pCurData) return;
    const auto& listGroup = m_pCurData->listDataGroup;
    // Reached with an empty list of groups, so that the window still gets its button and lets the
    // input go.
    if (nGroup >= listGroup.size()) return ShowConfirm();
    for (const auto& fighter : listGroup[nGroup]) ShowSlot(fighter);
    // The last round has no successor, so no further three seconds are spent before the button.
    if (nGroup + 1 == listGroup.size()) return ShowConfirm();
    Wait(*this, kGroupSeconds).Then({this, [this, nGroup] { ShowGroup(nGroup + 1); }});
}

// Draws one slot from its record and leaves out whatever node or component the slot lacks.
void CUI_Game_Boxing::ShowSlot(const sUI_Game_Boxing::sFighterData& fighter) const {
    engine::Node* pSlot = GetOptionalNode(SlotName(fighter.nIndex));
    if (!pSlot) return;
    if (const engine::Node* pNameNode = pSlot->Find("Lb_Name")) {
        if (auto* pName = pNameNode->Get<engine::Text>()) pName->SetText(fighter.szName);
    }
    // Inactive children are searched too, so a portrait that is switched off still gets its
    // picture. Avatar 0 gives an empty resource list, which takes the former fighter's picture
    // away.
    if (auto* pAvatar = pSlot->GetInChildren<CUIAvatar>(engine::Inactive::Include)) {
        const IAvatarSystem* pAvatars = Systems().avatarSystem.Get();
        pAvatar->UpdateView(fighter.nBaseAvatarID != 0 && pAvatars ? pAvatars->GetAvatarRes_Base(fighter.nBaseAvatarID)
                                                                   : CUIAvatar::ResourceList{});
    }
    eAnimationEnum eAnimation = fighter.eAnimation;
    // The champion's panel comes on whenever somebody stands in it.
    if (fighter.nIndex == kChampionSlot)
        eAnimation = fighter.nBaseAvatarID != 0 ? eAnimationEnum::show : eAnimationEnum::empty;
    // The enumerator's own name is the animator state, so renaming one in eAnimationEnum breaks
    // the link to the animation.
    if (auto* pAnimator = pSlot->Get<engine::Animator>()) pAnimator->Play(engine::EnumName(eAnimation));
}

// Ends the run: input first, so that the button can be pressed as soon as it is there.
void CUI_Game_Boxing::ShowConfirm() {
    ReleaseInput();
    SetNodeActive("Lb_Wait", false);
    engine::Node* pButton = GetNode("Bt_Confirm");
    if (!pButton) return;
    pButton->SetActive(true);
    if (auto* pGroup = pButton->Get<engine::CanvasGroup>()) {
        // Starts from clear, or a button left at full alpha by the last show would have nothing to
        // fade.
        pGroup->alpha = 0;
        engine::tween::Fade(*pGroup, 1, kConfirmFadeSeconds).Unscaled();
    }
}

void CUI_Game_Boxing::OnClickConfirm() {
    // The record may go with the hide, so the action is taken out first.
    engine::Callback<> onConfirm = m_pCurData ? std::move(m_pCurData->onClickConfirm) : nullptr;
    Hide();
    onConfirm();
}

// May be called repeatedly: the exchange lets just the first call after a lock through, so the
// count in the block window stays even.
void CUI_Game_Boxing::ReleaseInput() {
    if (!std::exchange(m_bInputHeld, false)) return;
    if (auto* pBlock = FindWnd<CUI_Game_Block>()) pBlock->SubLock();
}

void CUI_Game_Boxing::OnHidePre() {
    engine::tween::Kill(*this);
    ReleaseInput();
    m_pCurData.reset();
}

// Repeats the clean-up of OnHidePre for a release that comes without a hide.
void CUI_Game_Boxing::OnRelease() {
    engine::tween::Kill(*this);
    ReleaseInput();
}

void CUI_Game_BoxingStart::OnShowEnd(const engine::Any& /*pData*/) {
    engine::tween::Kill(*this);
    // Two real seconds after the show has ended the banner hides itself; OnHidePre stops this wait
    // when something else hides it sooner.
    Wait(*this, kShowSeconds).Then({this, &CUIBase::Hide});
}

void CUI_Game_BoxingStart::OnHidePre() {
    engine::tween::Kill(*this);
}

bool CUI_Game_BoxingSign::OnLoadWidget() {
    BindClose({this, &CUI_Game_BoxingSign::OnClickClose});
    BindButton("Bt_Confirm", {this, &CUI_Game_BoxingSign::OnClickConfirm});
    return true;
}

namespace {

/// The day of the last tournament, the first day when there has been none.
int LastTournamentDay() {
    const IBoxingSystem* pBoxing = Systems().boxingSystem.Get();
    // Whole days by integer division: a tournament three and a half days in counts as day 3. With
    // none held the time is 0, which max lifts to day 1, so the first day is closed as well.
    return std::max(1, (pBoxing ? pBoxing->GetLastOrganiseGameTime() : 0) / kSecondsPerDay);
}

}  // namespace

bool CUI_Game_BoxingSign::CanSignToday() {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!pClock) return false;
    const sGameTime now = pClock->GetGameTimeDisplay();
    // With a last tournament on day 3, the rest of day 3 is closed, day 4 at 5 o'clock too, and
    // day 4 at 6 is open.
    return now.days() > LastTournamentDay() && now.hourOfDay() >= kOpenHour;
}

// After midnight the day is a new one: a tournament of yesterday leaves the sign-up to open this morning, not tomorrow.
int CUI_Game_BoxingSign::ClosedTextID() {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    const sGameTime now = pClock ? pClock->GetGameTimeDisplay() : sGameTime{};
    // On a later day the hour is the sole thing that can keep the sign-up closed. This holds only
    // while CanSignToday is false, so callers ask that first.
    if (now.days() > LastTournamentDay()) return kTextThisMorning;
    const IBoxingSystem* pBoxing = Systems().boxingSystem.Get();
    // A time of 0 means that no tournament was held yet, which calls for the first day's text.
    return pBoxing && pBoxing->GetLastOrganiseGameTime() > 0 ? kTextNotYet : kTextNoneToday;
}

// While the day's sign-up is closed the poster says so, and its button is greyed; pressed, it still says why.
void CUI_Game_BoxingSign::OnShowEnd(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_BoxingSign>();
    const bool bOpen = CanSignToday();
    SetNodeActive("Lb_Closed", !bOpen);
    if (auto* pClosed = GetPart<CTranslateText>("Lb_Closed"); pClosed && !bOpen) {
        pClosed->m_nTranslateID = ClosedTextID();
        pClosed->Refresh();
    }
    auto* pLook = GetPart<engine::Image>("Bt_Confirm");
    if (!pLook) return;
    // Kept from the first show, before the sprite is swapped. Read again later, it could be the
    // greyed look, and the button would stay grey when open.
    if (!m_pOpenLook) m_pOpenLook = pLook->GetSprite();
    pLook->SetSprite(bOpen ? m_pOpenLook : CAssetMgr::Instance().Get<engine::Sprite>(kGreyedButton));
}

void CUI_Game_BoxingSign::OnClickConfirm() {
    // Asked anew, because the clock may have moved on since the poster was drawn.
    if (!CanSignToday()) {
        if (ITipsSystem* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Warning, Tr(ClosedTextID()));
        return;
    }
    // The record may go with the hide, so the action is taken out first.
    engine::Callback<> onConfirm = m_pCurData ? std::move(m_pCurData->onConfirmCallback) : nullptr;
    onConfirm();
    Hide();
}

void CUIBoxingBoardItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    if (auto* pAvatar = GetNode().GetInChildren<CUIAvatar>(engine::Inactive::Include)) {
        const IAvatarSystem* pAvatars = Systems().avatarSystem.Get();
        pAvatar->UpdateView(pData->nAvatarID != 0 && pAvatars ? pAvatars->GetAvatarRes_Base(pData->nAvatarID)
                                                              : CUIAvatar::ResourceList{});
    }
    if (auto* pName = GetNode().Find<engine::Text>("Lb_Name")) pName->SetText(pData->szName);
    if (auto* pHP = GetNode().Find<engine::Text>("Lb_HP")) pHP->SetText(fmt::to_string(pData->nMaxHP));
    if (auto* pAttack = GetNode().Find<engine::Text>("Lb_Attack")) pAttack->SetText(fmt::to_string(pData->nAttack));
}

bool CUI_Game_BoxingBoard::OnLoadWidget() {
    BindClose({this, &CUI_Game_BoxingBoard::OnClickClose});
    return true;
}

// Lists up to three opponents. Without a config group the list is still refreshed, with no rows,
// so that old ones do not stay.
void CUI_Game_BoxingBoard::OnShowEnd(const engine::Any& /*pData*/) {
    auto* pList = GetPart<CScrollList>("ScrollList_Opponent");
    if (!pList) return;
    ScrollListData listRow;
    const auto* pGroup = Table<CBoxingConfigLoader>().GetConfigGroup(CFSMSpecialFunction_Boxing::ChooseGroupID());
    if (pGroup) {
        using eFightOrder = sBoxingConfig::eFightOrder;
        // The fixed sequence gives the order of the rows; an order without an opponent is skipped.
        for (const eFightOrder eOrder : {eFightOrder::First, eFightOrder::Second, eFightOrder::Last}) {
            const auto pOpponent = pGroup->GetOr(eOrder);
            if (!pOpponent) continue;
            auto pRow = std::make_shared<CUIBoxingBoardItem::sItemData>();
            pRow->nIdentity = static_cast<std::uint64_t>(eOrder);
            // Name and portrait come from the unit, hit points and attack from the boxing row.
            // With the unit missing the row keeps its numbers, with a blank name and no portrait.
            if (const auto pUnit = FindConfig<sUnitConfig>(pOpponent->nPrefabConfigID)) {
                pRow->nAvatarID = pUnit->nAvatarID;
                pRow->szName = pUnit->Name();
            }
            pRow->nMaxHP = pOpponent->nPropertyMaxHP;
            pRow->nAttack = pOpponent->nPropertyAttack;
            listRow.push_back(std::move(pRow));
        }
    }
    pList->Refresh(listRow);
}
