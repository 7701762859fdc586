/*
 * Runs two kinds of window in a shared game: the choice offered once everyone is down, and the
 * boards that list the monsters of a place. Either choice is first noted as made on this machine,
 * then stops the host or goes through the main character's static calls. A board turns the monster
 * entries of its record's script function into rows for the base window to show.
 */
#include "lan/ui/lan_scene_windows.h"

#include "engine/canvas/graphic.h"
#include "engine/net/network_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_endings.h"
#include "ui/dialogs/defeat_screens.h"

namespace LAN {

bool CUI_Lan_Dead::OnLoadWidget() {
    BindSilentButton("Bt_Cancel", {this, &CUI_Lan_Dead::OnClickCancel});
    BindSilentButton("Bt_Save", {this, &CUI_Lan_Dead::OnClickSave});
    return true;
}

// The content starts clear; the template's own animation fades it in.
void CUI_Lan_Dead::OnShowPre(const engine::Any& /*pData*/) {
    DismissTheFallenNotice();
    if (engine::Node* pContent = GetOptionalNode("Content")) {
        if (auto* pGroup = pContent->Get<engine::CanvasGroup>()) pGroup->alpha = 0;
    }
    if (GetOptionalNode("Lb_DeadCount")) SetNodeText("Lb_DeadCount", DeadCountLabel());
}

void CUI_Lan_Dead::OnClickCancel() {
    if (m_bClicked) return;
    m_bClicked = true;
    NoteTheEndIsChosenHere();
    if (engine::NetworkManager* pManager = engine::NetworkManager::Singleton()) pManager->StopHost(true);
}

void CUI_Lan_Dead::OnClickSave() {
    NoteTheEndIsChosenHere();
    // The hit points are given before the save is asked for, so that the game is not saved with
    // everyone down.
    CLanMainCharacter::SetHP(kSaveHP);
    CLanMainCharacter::SaveGame();
}

template <class Record>
void CUI_Lan_SceneDetail<Record>::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<Record>();
    const auto* pFunction = pRecord ? pRecord->pFSMFunction.Get() : nullptr;
    if (!pFunction || !this->GetOptionalNode("ScrollList_Monster")) return;
    std::vector<sSceneDetailMonster> listMonster;
    for (const sMonsterData& monster : pFunction->m_listMonsterData) {
        listMonster.push_back({.szIcon = monster.szIcon,
                               .nStanding = CountStanding(monster),
                               .nDropConfigID = monster.nDropConfigID,
                               .nDropNum = monster.nDropNum,
                               .nWeaponConfigID = monster.nWeaponConfigID});
    }
    this->ShowMonsters(listMonster);
}

// The template's body is in this file alone, so each record type in use has to be instantiated
// here; a board for another record needs a line of its own.
template class CUI_Lan_SceneDetail<sUI_Lan_SceneDetail950>;
template class CUI_Lan_SceneDetail<sUI_Lan_SceneDetail970>;

}  // namespace LAN
