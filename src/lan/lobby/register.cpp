/*
 * Makes the types of the two-player mode known to the engine: components and list items go into
 * the registry that the caller passes in, and windows go through RegisterWindows by their type.
 * RegisterWindows takes no registry argument.
 */
#include "lan/lobby/register.h"

#include "engine/scene/registry.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_character.h"
#include "lan/ui/lan_chat.h"
#include "lan/ui/lan_hud.h"
#include "lan/ui/lan_input.h"
#include "lan/ui/lan_scene_windows.h"
#include "lan/ui/lan_windows.h"
#include "ui/ui_mgr.h"

void RegisterLanLobby(engine::Registry& registry) {
    using namespace LAN;
    registry.Add<CNetworkLobbyManager, CNetworkDiscovery, CLobbyScene, CUIRoomPlayerItem, CUIRoomItem,
                 CUILanRoomCreateItem, CUILanInputChatItem>();
    RegisterWindows<CUI_Lan_Main, CUI_Lan_Room, CUI_Lan_RoomList, CUI_Lan_RoomListSteam, CUI_Lan_Loading>();
    // CUI_Lan_End is added here beside the input items, through the registry and not through
    // RegisterWindows.
    registry
        .Add<CUI_Lan_End, CUILanInputAmmo, CUILanInputWeaponIcon, CUILanInputWeaponNumber, CUILanInputWeaponEndurance,
             CUILanInputWeaponRefit, CUILanInputMount, CUILanInputChangeShortcut, CUILanInputFastRun>();
    RegisterWindows<CUI_Lan_Input, CUI_Lan_Chat, CUI_Lan_Character, CUI_Lan_Dead, CUI_Lan_SceneDetail950,
                    CUI_Lan_SceneDetail970>();
}
