/*
 * Passes each request on to whatever shows it: a window looked up by type at each call, the head
 * tips part of an entity, or the ShowTips_Drop event. A request whose window is not found is
 * dropped, not kept for later. Only the speech bubbles have state here: Create makes the root they
 * hang under, ShowHeadTalk takes bubbles from the pool or adds to it, and Release destroys both.
 * Until Create has run, no bubble can be made.
 */
#include "ui/tips/tips_system.h"

#include "core/asset_mgr.h"
#include "core/events.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/document.h"
#include "engine/scene/registry.h"
#include "hud/head_talk.h"
#include "ui/tips/floating_tips.h"
#include "ui/tips/important_tips.h"
#include "ui/tips/tips_wnd.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTextMaterialTitle = 1751;
constexpr int kTextEventShowTitle = 1756;
constexpr int kTextEventFinishTitle = 1757;
constexpr int kTextDropLine = 5013;
constexpr std::string_view kEventIcon = "ui_zhongyaotishi_didian.png";
constexpr std::string_view kHeadTalkTemplate = "worldobj_ui_head_talk.prefab";
constexpr int kHeadTalkOrder = 505;
/// A hundred canvas units to the world unit.
constexpr float kHeadTalkScale = 0.01f;

}  // namespace

bool CTipsSystem::Create() {
    engine::Node& root = engine::Node::Create("HeadTalk");
    root.SetLayer(engine::LayerOf("UI"));
    root.SetLocalScale({kHeadTalkScale, kHeadTalkScale, 1});
    auto& canvas = root.Add<engine::WorldCanvas>();
    canvas.SetSortingLayer(engine::SortingLayer::UI);
    canvas.SetSortingOrder(kHeadTalkOrder);
    // The pool outlives the scenes, so its root must too; Release then has to destroy it, as no
    // scene load will.
    engine::Scenes::KeepAcrossLoads(root);
    m_pHeadTalkRoot = &root;
    return true;
}

void CTipsSystem::Release() {
    // The member list is already empty when the first bubble goes, so nothing that runs during a
    // Destroy can find or change the entries being walked.
    for (const auto& pBubble : std::exchange(m_listHeadTalk, {})) {
        if (pBubble) pBubble->GetNode().Destroy();
    }
    engine::DestroyAndClear(m_pHeadTalkRoot);
}

void CTipsSystem::ShowFlowTips(eTipsUrgentType eType, std::string_view szText) {
    if (auto* pWnd = FindWnd<CUI_Game_Tips>()) pWnd->ShowTips(eType, szText);
}

void CTipsSystem::ShowReadingTips(eTipsUrgentType eType, std::string_view szText) {
    if (auto* pWnd = FindWnd<CUI_Game_Tips>()) pWnd->ShowTips(eType, szText, CUITipsItem::kReadingHoldSeconds);
}

bool CTipsSystem::ShowTipsUntilSeen(eTipsUrgentType eType, std::string_view szText) {
    auto* pWnd = FindWnd<CUI_Game_Tips>();
    // False without a window, otherwise what the window itself answers.
    return pWnd && pWnd->ShowTips(eType, szText, CUITipsItem::kReadingHoldSeconds, true);
}

void CTipsSystem::ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) {
    if (auto* pWnd = FindWnd<CUI_Game_Tips>()) pWnd->ShowLastingTips(nKey, eType, szText);
}

void CTipsSystem::HideLastingTips(int nKey) {
    if (auto* pWnd = FindWnd<CUI_Game_Tips>()) pWnd->HideLastingTips(nKey);
}

void CTipsSystem::ShowHeadTips(engine::Uid UID, eTipsUrgentType eType, std::string_view szText) {
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    // No scene and an unknown id both end in null and show nothing.
    if (CEntity* pEntity = pScene ? pScene->GetEntity(UID) : nullptr) ShowHeadTips(pEntity, eType, szText);
}

void CTipsSystem::ShowHeadTips(CEntity* pEntity, eTipsUrgentType eType, std::string_view szText) {
    CHeadTipsPart* pPart = pEntity ? pEntity->headTipsPart.Get() : nullptr;
    if (pPart) pPart->ShowFlowTips(eType, szText);
}

void CTipsSystem::ShowImportantTips(std::string_view szIcon, std::string_view szTitle, std::string_view szText) {
    if (auto* pWnd = FindWnd<CUI_Game_TipsImportant>()) pWnd->ShowCommonTips(szIcon, szTitle, szText);
}

void CTipsSystem::ShowImportantTips_Blueprint(int nMaterialID) {
    if (auto* pWnd = FindWnd<CUI_Game_TipsImportant>()) pWnd->ShowBlueprintTips(nMaterialID);
}

void CTipsSystem::ShowImportantTips_Material(std::string_view szIcon, std::string_view szText) {
    ShowImportantTips(szIcon, Tr(kTextMaterialTitle), szText);
}

void CTipsSystem::ShowImportantTips_Map(int nMaterialID) {
    if (auto* pWnd = FindWnd<CUI_Game_TipsImportant>()) pWnd->ShowMapTips(nMaterialID);
}

void CTipsSystem::ShowImportantTips_EventShow(std::string_view szText) {
    ShowImportantTips(kEventIcon, Tr(kTextEventShowTitle), szText);
}

void CTipsSystem::ShowImportantTips_EventFinish(std::string_view szText) {
    ShowImportantTips(kEventIcon, Tr(kTextEventFinishTitle), szText);
}

void CTipsSystem::ShowWndTips(eTipsUrgentType eType, std::string_view szTitle, std::string_view szText,
                              Action onClickYes, Action onClickNo, engine::Any pData, eTipsWndAnchor eAnchor) {
    auto* pWnd = FindWnd<CUI_Game_TipsWnd>();
    if (pWnd)
        pWnd->ShowTips(eType, szTitle, szText, std::move(onClickYes), std::move(onClickNo), std::move(pData), eAnchor);
}

void CTipsSystem::ShowDropTips(int nMaterialID, int nNum) {
    const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
    if (!pMaterial) return;
    // The event carries the finished line in the language of this moment, so a receiver need not
    // look the material up again.
    Events::Fire(eMSG::ShowTips_Drop,
                 eMSG::sShowTips_Drop{pMaterial->szIcon, Tr(kTextDropLine, pMaterial->Name(), nNum)});
}

void CTipsSystem::ShowHeadTalk(engine::Node* pTransform, int nTalkID) {
    ShowHeadTalk(pTransform, Tr(nTalkID));
}

void CTipsSystem::ShowHeadTalk(engine::Node* pTransform, std::string_view szText) {
    // With no bubble to be had the words are dropped, not queued.
    if (CUIHeadTalk* pBubble = BubbleFor(pTransform)) pBubble->Show(szText, pTransform);
}

// The whole list is walked before an idle bubble is taken, because one further on may already
// follow this node. With bubble 1 idle and bubble 2 on pTransform the answer is null, not bubble
// 1. Of several idle ones the last is taken.
CUIHeadTalk* CTipsSystem::BubbleFor(const engine::Node* pTransform) {
    CUIHeadTalk* pIdle = nullptr;
    for (const auto& pBubble : m_listHeadTalk) {
        if (!pBubble) continue;
        if (pBubble->GetTargetTransform() == pTransform) return nullptr;
        if (!pBubble->IsWorking()) pIdle = pBubble.Get();
    }
    if (pIdle) return pIdle;

    // Reached only when no bubble is idle, so the pool grows with the number that talk at the same
    // time and not with each line spoken.
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(kHeadTalkTemplate);
    if (!pTemplate || !m_pHeadTalkRoot) return nullptr;
    engine::Node& node = pTemplate->Root().CloneAt({}, {}, m_pHeadTalkRoot.Get());
    // The bubble may sit on a node that is switched off, so inactive ones are searched too.
    auto* pBubble = node.GetInChildren<CUIHeadTalk>(engine::Inactive::Include);
    if (!pBubble) {
        // A clone without the component would otherwise stay under the root, which no scene load
        // clears.
        node.Destroy();
        return nullptr;
    }
    m_listHeadTalk.emplace_back(pBubble);
    return pBubble;
}
