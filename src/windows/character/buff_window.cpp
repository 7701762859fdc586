/*
 * Draws one buff from the record that the window was opened with, and lifts it at the price of one
 * item from a bag. CanShow turns down a record whose buff has no config, which OnShowPre relies on
 * before ShowBuff and ShowCure fill the two halves. A press on the cure button looks up the config
 * and the item again, because the bag may have changed since the drawing, and then runs Cure, the
 * tip, the opener's callback and the closing in that order.
 */
#include "windows/character/buff_window.h"

#include "combat/buffs/buff_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "ui/palette.h"
#include "ui/tips_system.h"
#include "windows/character/character_widgets.h"
#include "world/game_scene_mgr.h"

namespace {

using namespace ItemWindows;
using eTimeType = sBuffConfig::eTimeType;

constexpr int kTextCure = 6120;
constexpr int kTextNoCureItem = 6121;
constexpr int kTextCured = 6122;
constexpr int kTextSecondsLeft = 6123;
constexpr int kTextMinutesLeft = 6124;
constexpr int kTextLasting = 6125;
constexpr int kTextStack = 6126;
constexpr int kTextCureOwned = 6127;

/// The buff as the character window's rows show it: red or green, its ring the share of its time still to run.
std::shared_ptr<CUIBuffItem::sItemData> BuffRow(const sBuffConfig& config, const CBuffSystemData* pBuff) {
    using Colors = CUIDefine::sImgProp;
    auto pRow = std::make_shared<CUIBuffItem::sItemData>();
    const bool bBad = config.BuffJudge == sBuffConfig::eBuffJudge::Bad;
    pRow->colorBG = bBad ? Colors::buff_bad_bg : Colors::buff_good_bg;
    pRow->colorFG = bBad ? Colors::buff_bad_fg : Colors::buff_good_fg;
    const int nCycle = pBuff ? pBuff->nCurCycle() : 0;
    // With nKeepCycle 120 and nCurCycle 30 this is 1 - 30/120 = 0.75. The test for 0 keeps the
    // division from a zero divisor, and a buff that the system does not hold counts as 0 cycles
    // run, so its ring is full.
    pRow->fProgress = config.TimeType == eTimeType::Infinite || config.nKeepCycle == 0
                          ? 1.0f
                          : 1.0f - static_cast<float>(nCycle) / static_cast<float>(config.nKeepCycle);
    pRow->nReceiptID = config.nID;
    pRow->szIcon = config.szIcon;
    const int nStack = pBuff ? pBuff->nCurNum() : 1;
    pRow->szNum = nStack < 2 ? std::string() : std::to_string(nStack);
    return pRow;
}

IBuffSystem* Buffs() {
    return Systems().buffSystem.Get();
}

/// How long the buff still runs, in the units that its kind of time counts.
std::string TimeLeft(const sBuffConfig& config, const CBuffSystemData* pBuff) {
    // Held at 0 from below, so a buff past its time does not read as negative: 120 to keep and 130
    // run give 0, not -10.
    const int nLeft = std::max(config.nKeepCycle - (pBuff ? pBuff->nCurCycle() : 0), 0);
    switch (config.TimeType) {
        case eTimeType::RealTime: return Tr(kTextSecondsLeft, nLeft);
        case eTimeType::Cycle: return Tr(kTextMinutesLeft, nLeft);
        default: return Tr(kTextLasting);
    }
}

}  // namespace

bool CUI_Game_Buff::OnLoadWidget() {
    BindClose({this, &CUI_Game_Buff::OnClickClose});
    BindSilentButton("Bt_Solve", {this, &CUI_Game_Buff::OnClickSolve});
    return true;
}

bool CUI_Game_Buff::CanShow(const engine::Any& pData) const {
    const auto* pRecord = pData.Get<sUI_Game_Buff>();
    return pRecord && FindConfig<sBuffConfig>(pRecord->nBuffID);
}

void CUI_Game_Buff::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    const auto pConfig = FindConfig<sBuffConfig>(m_pCurData->nBuffID);
    ShowBuff(*pConfig);
    ShowCure(*pConfig);
}

void CUI_Game_Buff::ShowBuff(const sBuffConfig& config) const {
    const CBuffSystemData* pBuff = Buffs() ? Buffs()->GetBuff(m_pCurData->nCustomID_BuffOwner, config.nID) : nullptr;
    engine::Node* pPanel = GetNode("Panel_Buff");
    if (auto* pItem = pPanel ? pPanel->GetInChildren<CUIBuffItem>(engine::Inactive::Include) : nullptr)
        pItem->Refresh(BuffRow(config, pBuff));
    SetNodeText("Lb_Name", config.Name());
    const int nStack = pBuff ? pBuff->nCurNum() : 1;
    SetNodeText("Lb_Time",
                nStack < 2 ? TimeLeft(config, pBuff) : TimeLeft(config, pBuff) + "  " + Tr(kTextStack, nStack));
    SetNodeText("Lb_Desc", config.Desc());
    SetNodeActive("Lb_SolveDesc", !config.SolveDesc().empty());
    SetNodeText("Lb_SolveDesc", config.SolveDesc());
}

void CUI_Game_Buff::ShowCure(const sBuffConfig& config) const {
    const auto pCure = config.nSolveGoodID != 0 ? ConfigOf(config.nSolveGoodID) : nullptr;
    SetNodeActive("Panel_Solve", pCure != nullptr);
    SetNodeActive("Bt_Solve", pCure != nullptr);
    if (!pCure) return;
    const int nOwned = Containers().GetMaterialNumInContainer(m_pCurData->nCustomID_ContainerOwner,
                                                              eContainerTypeEnum::Bag, pCure->nID);
    if (engine::Node* pSolve = GetNode("Panel_Solve")) {
        ShowSprite(pSolve->Find<engine::Image>("Img_Icon"), pCure->szIcon);
        if (auto* pName = pSolve->Find<engine::Text>("Lb_Name"))
            pName->SetText(Tr(kTextCureOwned, pCure->Name(), nOwned));
    }
    SetButtonLabel(GetNode("Bt_Solve"), pCure->UseTips().empty() ? Tr(kTextCure) : pCure->UseTips());
}

void CUI_Game_Buff::OnClickSolve() {
    PlayClick();
    if (!m_pCurData) return;
    const auto pConfig = FindConfig<sBuffConfig>(m_pCurData->nBuffID);
    const auto pCure = pConfig && pConfig->nSolveGoodID != 0 ? ConfigOf(pConfig->nSolveGoodID) : nullptr;
    if (!pCure) return;
    // Cure takes the front of this same list without a test, so the check for an empty one has to
    // stay ahead of it.
    const auto listCure =
        Containers().GetMaterielByConfigID(m_pCurData->nCustomID_ContainerOwner, eContainerTypeEnum::Bag, pCure->nID);
    if (listCure.empty()) {
        if (auto* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextNoCureItem, pCure->Name()));
        return;
    }
    Cure(*pConfig);
    // The rest of the method works from this copy of the handle, so it does not depend on
    // m_pCurData staying the same through the calls below.
    const auto pData = m_pCurData;
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextCured, pConfig->Name()));
    // By now the cure is spent and RemoveBuff has been called, so an opener that redraws here
    // reads the new state.
    if (pData->onSolveCallback) pData->onSolveCallback();
    Hide();
}

void CUI_Game_Buff::Cure(const sBuffConfig& config) const {
    const sUI_Game_Buff& data = *m_pCurData;
    // The item's own use acts on the character being played, so it fits only when that character
    // both has the buff and supplies the cure. Without a scene, or with someone else on either
    // side, the plain removal below is taken.
    const bool bPlayersOwn = CGameSceneMgr::Find() && data.nCustomID_BuffOwner == data.nCustomID_ContainerOwner &&
                             data.nCustomID_BuffOwner == CGameSceneMgr::GetCurrentChararcterCustomID();
    CMaterial* pCure =
        Containers()
            .GetMaterielByConfigID(data.nCustomID_ContainerOwner, eContainerTypeEnum::Bag, config.nSolveGoodID)
            .front();
    if (bPlayersOwn && pCure->pConfig()->bUseDestroy) {
        // Taking the cure does what the item always does; its use also lifts the buff from the character in the scene.
        pCure->Use(CGameSceneMgr::GetCurrentCharacterUID());
    } else {
        // An item whose config lacks bUseDestroy also ends here, even for the played character, so
        // that one piece is still spent.
        Containers().RemoveMaterialFromContainer(data.nCustomID_ContainerOwner, eContainerTypeEnum::Bag,
                                                 config.nSolveGoodID, 1, true);
    }
    // Runs after either way of spending, so lifting the buff does not hang on what the item's use
    // did.
    if (IBuffSystem* pBuffs = Buffs()) pBuffs->RemoveBuff(data.nCustomID_BuffOwner, config.nID, true);
}

void CUI_Game_Buff::OnClickClose() {
    Hide();
}
