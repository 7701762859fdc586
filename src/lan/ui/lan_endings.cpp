#include "lan/ui/lan_endings.h"

#include <algorithm>
#include <string_view>
#include <vector>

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

/// Whether the tips took the words.
bool ShowUntilSeen(eTipsUrgentType eType, int nTextID) {
    ITipsSystem* pTips = Tips();
    return pTips && pTips->ShowTipsUntilSeen(eType, Tr(nTextID));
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
    // Whoever lies can no longer play on.
    if (ITipsSystem* pTips = Tips()) pTips->HideLastingTips(kLastingFriendDown);
    const bool bOthersDown = PlayersAreDown(false);
    if (bOthersDown && engine::NetworkManager::ServerActiveHere()) return;
    if (bOthersDown) return ShowTheFallenNotice(kTextEveryoneIsDown, kTextEveryoneDownHostChooses);
    ShowTheFallenNotice(kTextFriendPlaysOn, kTextDownUntilTheFriendEnds);
}

void TellTheFriendHasFallen() {
    engine::LogInfo("the friend has fallen in the shared place");
    const CLanEntity* pLocal = CLanMainCharacter::localPlayer();
    if (!pLocal || !pLocal->fightObj) return;
    // A player far from where the friend fell would miss a word that passes, so it stays while the friend lies.
    if (!pLocal->fightObj->IsDead()) {
        if (ITipsSystem* pTips = Tips())
            pTips->ShowLastingTips(kLastingFriendDown, eTipsUrgentType::Warning, Tr(kTextFriendIsDown));
        return;
    }
    if (!EveryPlayerIsDown() || engine::NetworkManager::ServerActiveHere()) return;
    // Over the word that the friend plays on, if it is still up.
    ShowTheFallenNotice(kTextEveryoneIsDown, kTextEveryoneDownHostChooses);
}

void TellTheFriendIsUp() {
    if (ITipsSystem* pTips = Tips()) pTips->HideLastingTips(kLastingFriendDown);
}

void DismissTheFallenNotice() {
    ITipsSystem* pTips = Tips();
    if (!pTips) return;
    pTips->HideLastingTips(kLastingFallen);
    pTips->HideLastingTips(kLastingFriendDown);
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

struct sWords {
    eTipsUrgentType eType;
    int nTextID;
};

// Each ending of a trip is told as what it was, and the connection only when it was lost.
std::vector<sWords> WordsOfTheEnd(const CNetworkLobbyManager::sState& lobby) {
    eTripEnd eEnd = lobby.TripEnd;
    if (eEnd == eTripEnd::None && lobby.WasLanDisconnected) eEnd = eTripEnd::ConnectionLost;
    const bool bChosenHere = lobby.EndChosenHere;
    const sWords saved{eTipsUrgentType::Normal, SavedText(lobby)};
    switch (eEnd) {
        case eTripEnd::None:
        case eTripEnd::ClosedHere: return {};
        // The word that the friend was ending it came as the save began, and went with the way home at once.
        case eTripEnd::Saved:
            return {{eTipsUrgentType::Normal, bChosenHere ? kTextTripSaved : kTextFriendEndedTheTripSaved}};
        case eTripEnd::NotSaved:
            return {{eTipsUrgentType::Normal, bChosenHere ? kTextEndedWithoutSaving : kTextHostEndedWithoutSaving}};
        case eTripEnd::FriendLeft: return {{eTipsUrgentType::Warning, kTextFriendLeft}, saved};
        case eTripEnd::ConnectionLost:
            if (lobby.NetworkMode == eNetworkMode::Single) return {saved};
            return {{eTipsUrgentType::Error, kTextConnectionLost}, saved};
    }
    return {};
}

}  // namespace

// One tip says how it ended; where the other machine went, a second says whether this player's game was saved. They
// come as the player arrives home and say what became of the trip, so they stay until the player has seen them. The
// trip's end is forgotten only once the tips have taken its words.
bool TellHowTheTripEnded() {
    auto& lobby = CNetworkLobbyManager::State();
    const std::vector<sWords> listWords = WordsOfTheEnd(lobby);
    if (!listWords.empty() && !ShowUntilSeen(listWords.front().eType, listWords.front().nTextID)) return false;
    for (std::size_t i = 1; i < listWords.size(); ++i) ShowUntilSeen(listWords[i].eType, listWords[i].nTextID);
    lobby.WasLanDisconnected = false;
    lobby.TripEnd = eTripEnd::None;
    lobby.EndChosenHere = false;
    return true;
}

}  // namespace LAN
