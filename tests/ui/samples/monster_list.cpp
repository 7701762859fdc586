/*
 * Spawns a small scene of state machines and lets its own function open the monster list, instead
 * of calling ShowWnd. The list data sits on the Open node and refers to the creatures by node
 * name, so the names in both places must match.
 */
#include "engine/scene/node.h"
#include "story/functions/activity_window_functions.h"
#include "support/game/window_checks.h"

namespace {

/// The tuskers of the hills, two still about, and the crow, gone.
const WindowSample monsterList(eUIWnd::UI_Game_SceneDetail115, [](Game& game) {
    engine::Node& place = Spawn(R"(
children:
  TuskerA: {CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 0}]}}
  TuskerB: {CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 0}]}}
  Crow: {CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 2}]}}
  Open:
    CFSMFunction_OpenUI_SceneDetail115:
      m_listMonsterData:
        - {szIcon: icon_boss_tusk.png, nDropConfigID: 4002, nDropNum: 3, nWeaponConfigID: 3001, arrayFSMPart: [TuskerA, TuskerB]}
        - {szIcon: icon_boss_crow.png, nDropConfigID: 4002, nDropNum: 1, arrayFSMPart: [Crow]}
)");
    // Two frames run before the trigger, so the spawned nodes have been updated when the function
    // reads them.
    game.Step(2);
    place.Find<CFSMFunction_OpenUI_SceneDetail115>("Open")->Trigger(0);
});

}  // namespace
