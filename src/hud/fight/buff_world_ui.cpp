/*
 * Shows an entity's buffs as slots cloned from a template, one for each buff id, held in
 * m_dicItem. Events of the buff part add, refresh and remove slots, and clock changes redraw them
 * all from the buffs' current numbers. A timer begun on showing hands the node over to the fight
 * UI's buff panel; after that, the panel's owner is told whenever the set of slots turns from
 * empty to filled or back.
 */
#include "hud/fight/buff_world_ui.h"

#include <fmt/format.h>

#include <utility>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_system.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "hud/fight/fight_ui_system.h"
#include "ui/palette.h"

namespace {

using eTimeType = sBuffConfig::eTimeType;

constexpr float kHandOverSeconds = 1;
constexpr float kPopSeconds = 0.2f;
constexpr int kMainClock = 0;

// Asked before a slot is made and again before it is redrawn, so both must go by the same rule.
bool GetsSlot(const sBuffConfig& config) {
    return config.bShow && config.TimeType != eTimeType::Once;
}

}  // namespace

void CBuffWorldUIItem::Describe(engine::Schema<CBuffWorldUIItem>& schema) {
    schema.Field("pImg_Icon", &CBuffWorldUIItem::pImg_Icon);
    schema.Field("pImg_BG", &CBuffWorldUIItem::pImg_BG);
    schema.Field("pImg_FG", &CBuffWorldUIItem::pImg_FG);
    schema.Field("pImg_Num", &CBuffWorldUIItem::pImg_Num);
}

void CBuffWorldUIItem::Refresh(std::string_view szIcon, float fFillAmount, float fFillTime, engine::Color pColorBG,
                               engine::Color pColorFG, int nNum) {
    if (engine::Image* pIcon = pImg_Icon.Get()) {
        // If no sprite is found for the name, the slot keeps the picture it has.
        if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szIcon)) pIcon->SetSprite(std::move(pSprite));
    }
    if (engine::Image* pBG = pImg_BG.Get()) pBG->SetColor(pColorBG);
    if (engine::Image* pFG = pImg_FG.Get()) {
        pFG->SetColor(pColorFG);
        // A drain left from the last refresh would overwrite the amount set next.
        engine::tween::Kill(*pFG);
        pFG->SetFillAmount(fFillAmount);
        // Drains evenly from the given share: 0.25 with 3 seconds left reaches 0 after those 3
        // seconds. A time of 0 leaves the fill standing, which is how an Infinite buff stays full.
        if (fFillAmount != 0 && fFillTime != 0) engine::tween::Fill(*pFG, 0, fFillTime).Linear();
    }
    if (engine::Image* pNum = pImg_Num.Get()) {
        // A single buff shows no number; from 2 up the count picks the sprite, 3 giving
        // text_3.png.
        pNum->GetNode().SetActive(nNum > 1);
        if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(fmt::format("text_{}.png", nNum))) {
            pNum->SetSprite(std::move(pSprite));
        }
    }
}

void CBuffWorldUIItem::PlayAnimation() {
    engine::Image* pIcon = pImg_Icon.Get();
    if (!pIcon) return;
    engine::Node& icon = pIcon->GetNode();
    // Ends a pop still under way, so that two tweens do not pull at the same scale.
    engine::tween::Kill(icon);
    icon.SetLocalScale({0, 0, 1});
    engine::tween::Scale(icon, 1, kPopSeconds).With(engine::Ease::OutBack);
}

void CBuffWorldUI::Describe(engine::Schema<CBuffWorldUI>& schema) {
    schema.Field("m_pTemplate", &CBuffWorldUI::m_pTemplate);
    schema.Field("m_pBuffPart", &CBuffWorldUI::m_pBuffPart);
}

engine::Color CBuffWorldUI::GetColorBG(bool bBad) {
    return bBad ? CUIDefine::sImgProp::buff_bad_bg : CUIDefine::sImgProp::buff_good_bg;
}

engine::Color CBuffWorldUI::GetColorFG(bool bBad) {
    return bBad ? CUIDefine::sImgProp::buff_bad_fg : CUIDefine::sImgProp::buff_good_fg;
}

void CBuffWorldUI::OnSubscribed() {
    // A part already set, as the schema allows, is kept; otherwise the nearest entity above the
    // parent node provides it.
    if (m_pBuffPart) return;
    const engine::Node* pParent = GetNode().Parent();
    const CEntity* pEntity = pParent ? pParent->GetInParents<CEntity>() : nullptr;
    if (pEntity) m_pBuffPart = pEntity->GetNode().Get<CBuffPart>();
}

void CBuffWorldUI::OnMonoLaunchCreate() {
    if (CBuffWorldUIItem* pTemplate = m_pTemplate.Get()) {
        // The template serves only to be cloned. Without one no slot can be made, so the whole
        // display is hidden.
        pTemplate->GetNode().SetActive(false);
    } else {
        GetNode().SetActive(false);
    }
}

void CBuffWorldUI::OnMonoLaunchActive() {
    m_bInitialized = true;
    CBuffPart* pPart = m_pBuffPart.Get();
    if (!pPart) return;
    m_subscriptions.Add(*pPart, &CBuffPart::onBuffAdd, this, &CBuffWorldUI::OnBuffAddOrReset);
    m_subscriptions.Add(*pPart, &CBuffPart::onBuffReset, this, &CBuffWorldUI::OnBuffAddOrReset);
    m_subscriptions.Add(*pPart, &CBuffPart::onBuffRemove, this, &CBuffWorldUI::OnBuffRemove);
    // OnEnabled may have run before launch, when it could not yet build the slots, so that is made
    // up for here. A node hidden now is built by OnEnabled when it is shown.
    if (GetNode().IsActiveInHierarchy()) {
        InitializedView();
        StartShowing();
    }
}

void CBuffWorldUI::OnEnabled() {
    if (!m_pBuffPart) return;
    if (m_bInitialized) {
        InitializedView();
        Clock::SubChange(this, kMainClock, eClockPriority::Null);
    }
    if (!m_bMovetoPanel) CallLater(kHandOverSeconds, &CBuffWorldUI::InvokeAddBuffPanel);
}

void CBuffWorldUI::StartShowing() {
    Clock::SubChange(this, kMainClock, eClockPriority::Null);
    if (!m_bMovetoPanel) CallLater(kHandOverSeconds, &CBuffWorldUI::InvokeAddBuffPanel);
}

void CBuffWorldUI::OnDisabled() {
    // Only the pending hand-over is dropped, and its wait starts afresh on the next enabling. Buff
    // events and the clock stay subscribed until shutdown, so the slots are kept up while hidden.
    CancelAllCalls();
}

void CBuffWorldUI::OnMonoLaunchShutDown() {
    CancelAllCalls();
    m_subscriptions.Clear();
    Clock::UnSubChange(this, kMainClock);
}

void CBuffWorldUI::OnMonoLaunchRelease() {
    CancelAllCalls();
    m_pBuffPart = nullptr;
}

void CBuffWorldUI::AddItem(int nID) {
    const CBuffWorldUIItem* pTemplate = m_pTemplate.Get();
    if (!pTemplate) return;
    engine::Node& slot = pTemplate->GetNode().Clone(&GetNode());
    // The template is inactive, and so would its clone be.
    slot.SetActive(true);
    // Callers first check that the id has no slot: overwriting an entry would lose the old slot's
    // node without destroying it.
    m_dicItem[nID] = slot.Get<CBuffWorldUIItem>();
    TellWhetherShowing();
}

void CBuffWorldUI::TellWhetherShowing() {
    const bool bShowing = !m_dicItem.empty();
    // Before the hand-over the exchange is not reached, so nothing is noted as told. Afterwards
    // only a change gets through: the first slot turns false to true and is reported, while a
    // second finds true already told and returns.
    if (!m_bMovetoPanel || std::exchange(m_bToldShowing, bShowing) == bShowing) return;
    if (CFightUISystem* pService = FindFightUISystem()) pService->SetBuffPanelShows(GetNode(), bShowing);
}

void CBuffWorldUI::InitializedView() {
    // The map is emptied first, so the test below starts clean and makes one slot for an id even
    // if it turns up twice.
    for (const auto& [nID, pItem] : std::exchange(m_dicItem, {})) {
        if (pItem) pItem->GetNode().Destroy();
    }
    if (const CBuffPart* pPart = m_pBuffPart.Get()) {
        for (const CBuff* pBuff : pPart->GetAllBuff(true)) {
            const auto& pConfig = pBuff->GetConfig();
            if (GetsSlot(*pConfig) && !m_dicItem.contains(pConfig->nID)) AddItem(pConfig->nID);
        }
    }
    // AddItem reports only when a slot is made; this call covers a rebuild that ends with none.
    TellWhetherShowing();
    UpdateView();
}

void CBuffWorldUI::UpdateView(const std::vector<int>* listPlayAnim) {
    const CBuffPart* pPart = m_pBuffPart.Get();
    if (!pPart) return;
    for (const auto& [nID, pItem] : m_dicItem) {
        const CBuff* pBuff = pPart->GetBuff(nID);
        CBuffWorldUIItem* pSlot = pItem.Get();
        // A slot whose buff is not found keeps its last look until OnBuffRemove takes it away.
        if (!pBuff || !pSlot || !GetsSlot(*pBuff->GetConfig())) continue;
        // Without a list, as on a clock change, nothing pops; with one, only the ids in it do.
        if (listPlayAnim && std::ranges::count(*listPlayAnim, nID) > 0) pSlot->PlayAnimation();

        const sBuffConfig& config = *pBuff->GetConfig();
        const bool bBad = config.BuffJudge == sBuffConfig::eBuffJudge::Bad;
        const int nNum = pBuff->GetCurNum();
        switch (config.TimeType) {
            case eTimeType::Infinite:
                pSlot->Refresh(config.szIcon, 1, 0, GetColorBG(bBad), GetColorFG(bBad), nNum);
                break;
            case eTimeType::Cycle:
            case eTimeType::RealTime:
                // Each redraw restarts the drain from the buff's own share and time left, so the
                // fill cannot drift far from them.
                pSlot->Refresh(config.szIcon, BuffShareLeft(*pBuff),
                               BuffSecondsLeft(config.TimeType, pBuff->GetCurCycle(), config.nKeepCycle),
                               GetColorBG(bBad), GetColorFG(bBad), nNum);
                break;
            // GetsSlot has already turned these away above.
            case eTimeType::Once: break;
        }
    }
}

void CBuffWorldUI::OnBuffAddOrReset(int nID) {
    const CBuffPart* pPart = m_pBuffPart.Get();
    const CBuff* pBuff = pPart ? pPart->GetBuff(nID) : nullptr;
    if (!pBuff || !GetsSlot(*pBuff->GetConfig())) return;
    // A reset finds its slot in place and reuses it, but the icon pops again all the same.
    if (!m_dicItem.contains(nID)) AddItem(nID);
    const std::vector<int> listPlayAnim{nID};
    UpdateView(&listPlayAnim);
}

void CBuffWorldUI::OnBuffRemove(int nID) {
    if (const auto* pItem = m_dicItem.Find(nID)) {
        // The pointer leads into the map, so the node is destroyed before the entry is erased. Ids
        // that never had a slot do not get this far.
        if (*pItem) (*pItem)->GetNode().Destroy();
        m_dicItem.erase(nID);
        TellWhetherShowing();
    }
}

void CBuffWorldUI::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    UpdateView();
}

void CBuffWorldUI::InvokeAddBuffPanel() {
    // Both OnEnabled and StartShowing may have asked for the hand-over; only the first call
    // carries it out.
    if (m_bMovetoPanel) return;
    const auto& pFight = Systems().fightSystem;
    IFightUISystem* pService = pFight ? pFight->fightUISystem() : nullptr;
    if (pService) pService->AddBuffPanel(GetNode().Parent(), &GetNode(), GetNode().LocalPosition());
    // This must be set before the next call, which reports nothing until the hand-over is noted.
    m_bMovetoPanel = true;
    TellWhetherShowing();
}
