#include "lan/ui/lan_endings.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/net/network_manager.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"
#include "ui/tips_system.h"

namespace LAN {

namespace {

/// The sign on the card that tells a fallen player what has happened: the warning of the game's tips.
constexpr std::string_view kFallenIcon = "ui_tishi_jinggao.png";

ITipsSystem* Tips() {
    return Systems().tipsSystem.Get();
}

/// A card at the top of the screen says what has happened, as the game announces what starts or ends, and goes by
/// itself: it states and asks nothing, so it has no answer to give. The line at the foot of the screen stays and keeps
/// saying why nothing moves and what comes next.
void ShowTheFallenNotice(int nTextID, int nLastingTextID) {
    ITipsSystem* pTips = Tips();
    if (!pTips) return;
    pTips->ShowImportantTips(kFallenIcon, Tr(kTextYouAreDown), Tr(nTextID));
    pTips->ShowLastingTips(kLastingFallen, eTipsUrgentType::Warning, Tr(nLastingTextID));
}

void ShowFlow(eTipsUrgentType eType, int nTextID) {
    if (ITipsSystem* pTips = Tips()) pTips->ShowFlowTips(eType, Tr(nTextID));
}

void ShowReading(eTipsUrgentType eType, int nTextID) {
    if (ITipsSystem* pTips = Tips()) pTips->ShowReadingTips(eType, Tr(nTextID));
}

/// Every player character but, when asked, this machine's own is down.
bool PlayersAreDown(bool bLocalCounts) {
    const CLanEntity* pLocal = CLanMainCharacter::localPlayer();
    bool bAny = false;
    for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
        if (!pPlayer || (!bLocalCounts && pPlayer.Get() == pLocal)) continue;
        bAny = true;
        if (!pPlayer->fightObj || !pPlayer->fightObj->IsDead()) return false;
    }
    return bAny || !bLocalCounts;
}

}  // namespace

bool EveryPlayerIsDown() {
    return PlayersAreDown(true);
}

// The dead window asks the host once every player is down; anyone else who falls would otherwise only see the
// controls vanish.
void TellTheFallenPlayer() {
    engine::LogInfo("this machine's player has fallen in the shared place ({} falls in all)",
                    engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT, 0));
    const bool bOthersDown = PlayersAreDown(false);
    if (bOthersDown && engine::NetworkManager::ServerActiveHere()) return;
    if (bOthersDown) return ShowTheFallenNotice(kTextEveryoneIsDown, kTextEveryoneDownHostChooses);
    ShowTheFallenNotice(kTextFriendPlaysOn, kTextDownUntilTheFriendEnds);
}

void TellTheFriendHasFallen() {
    engine::LogInfo("the friend has fallen in the shared place");
    const CLanEntity* pLocal = CLanMainCharacter::localPlayer();
    if (!pLocal || !pLocal->fightObj) return;
    if (!pLocal->fightObj->IsDead()) return ShowFlow(eTipsUrgentType::Warning, kTextFriendIsDown);
    if (!EveryPlayerIsDown() || engine::NetworkManager::ServerActiveHere()) return;
    // Over the word that the friend plays on, if it is still up.
    ShowTheFallenNotice(kTextEveryoneIsDown, kTextEveryoneDownHostChooses);
}

void DismissTheFallenNotice() {
    if (ITipsSystem* pTips = Tips()) pTips->HideLastingTips(kLastingFallen);
}

void NoteTheEndIsChosenHere() {
    CNetworkLobbyManager::State().EndChosenHere = true;
}

void TellTheTripIsEnding() {
    if (CNetworkLobbyManager::State().EndChosenHere) return;
    ShowFlow(eTipsUrgentType::Normal, kTextFriendEndsTheTrip);
}

void TellTheOtherMachineIsSilent() {
    if (ITipsSystem* pTips = Tips())
        pTips->ShowLastingTips(kLastingSilent, eTipsUrgentType::Warning, Tr(kTextNotAnswering));
}

void TellTheOtherMachineAnswers() {
    if (ITipsSystem* pTips = Tips()) pTips->HideLastingTips(kLastingSilent);
}

// The player is put back where the lobby was opened from without a window to say why, so the word stands to be read.
void TellTheRoomIsGone(bool bTimedOut) {
    engine::LogInfo("the room has gone: {}", bTimedOut ? "the connection to the host was lost" : "the host closed it");
    ITipsSystem* pTips = Tips();
    if (!pTips) return;
    if (bTimedOut) {
        pTips->ShowReadingTips(eTipsUrgentType::Error, Tr(kTextConnectionLost));
    } else {
        pTips->ShowReadingTips(eTipsUrgentType::Warning, Tr(kTextHostClosedTheRoom));
    }
}

// A player who went alone took a trip of one, and is the only one who saved or left.
void LogTripEnd(eTripEnd eEnd) {
    const bool bAlone = CNetworkLobbyManager::State().NetworkMode == eNetworkMode::Single;
    const std::string_view szTrip = bAlone ? "the trip alone" : "the trip for two";
    const std::string_view szSavedBefore = CNetworkLobbyManager::State().WasLANSave ? "saved before" : "not saved";
    switch (eEnd) {
        case eTripEnd::None: return;
        case eTripEnd::Saved:
            return engine::LogInfo("{} has ended, and {} saved", szTrip,
                                   bAlone ? "its player has" : "every player has");
        case eTripEnd::NotSaved: return engine::LogInfo("{} has ended without saving", szTrip);
        case eTripEnd::FriendLeft:
            return engine::LogInfo("{} has ended: the other player left the game ({})", szTrip, szSavedBefore);
        case eTripEnd::ConnectionLost:
            return engine::LogInfo("{} has ended: the connection was lost ({})", szTrip, szSavedBefore);
        case eTripEnd::ClosedHere:
            return engine::LogInfo("{} has ended: this player closed the game ({})", szTrip, szSavedBefore);
    }
}

bool ATripHasJustEnded() {
    const auto& lobby = CNetworkLobbyManager::State();
    return lobby.TripEnd != eTripEnd::None || lobby.WasLanDisconnected;
}

namespace {

// A trip that ends unsaved after the setting-out save loses only its own gains: home is as it was when they set out.
int SavedText(const CNetworkLobbyManager::sState& lobby) {
    if (lobby.WasLANSave) return kTextTripProgressSaved;
    return lobby.WasHomeSaved ? kTextTripGainsNotSaved : kTextTripProgressNotSaved;
}

}  // namespace

// One tip says how it ended; where the other machine went, a second says whether this player's game was saved. They
// come as the player arrives home and say what became of the trip, so each stands whole to be read.
void TellHowTheTripEnded() {
    auto& lobby = CNetworkLobbyManager::State();
    const bool bDisconnected = std::exchange(lobby.WasLanDisconnected, false);
    eTripEnd eEnd = std::exchange(lobby.TripEnd, eTripEnd::None);
    const bool bChosenHere = std::exchange(lobby.EndChosenHere, false);
    if (eEnd == eTripEnd::None && bDisconnected) eEnd = eTripEnd::ConnectionLost;
    const int nSavedText = SavedText(lobby);
    switch (eEnd) {
        case eTripEnd::None:
        case eTripEnd::ClosedHere: return;
        // The word that the friend was ending it came as the save began, and went with the way home at once.
        case eTripEnd::Saved:
            return ShowReading(eTipsUrgentType::Normal, bChosenHere ? kTextTripSaved : kTextFriendEndedTheTripSaved);
        case eTripEnd::NotSaved:
            return ShowReading(eTipsUrgentType::Normal,
                               bChosenHere ? kTextEndedWithoutSaving : kTextHostEndedWithoutSaving);
        case eTripEnd::FriendLeft:
            ShowReading(eTipsUrgentType::Warning, kTextFriendLeft);
            return ShowReading(eTipsUrgentType::Normal, nSavedText);
        case eTripEnd::ConnectionLost:
            if (lobby.NetworkMode != eNetworkMode::Single) ShowReading(eTipsUrgentType::Error, kTextConnectionLost);
            return ShowReading(eTipsUrgentType::Normal, nSavedText);
    }
}

}  // namespace LAN
