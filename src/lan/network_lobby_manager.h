#pragma once

#include <string>
#include <vector>

#include "core/events.h"
#include "engine/base/globals.h"
#include "engine/base/object.h"
#include "engine/net/room_manager.h"
#include "lan/ui/lan_loading.h"

// The two-player mode's manager: the lobby, the room and the way into a shared scene.
namespace LAN {

class CNetworkDiscovery;

enum class eNetworkMode { LAN, Steam, Single };

/// How a trip for two came to its end, as this machine saw it.
enum class eTripEnd {
    /// Still under way, or no trip at all.
    None,
    /// Every player saved, and the host took both home.
    Saved,
    /// The host ended it from the window of the fallen, without saving.
    NotSaved,
    /// The other player left on purpose, by closing their game.
    FriendLeft,
    /// The other machine went silent.
    ConnectionLost,
    /// This player closed the game in the middle of it.
    ClosedHere,
};

/// What the two-player main window is opened with.
struct sUI_Lan_Main : engine::Record {
    int nLanConfigID = 0;
    std::string szTitle;
    std::string szImage;
    std::string szDesc;
};

/// Settings that, where given, take the place of the ports of the lobby's scene: the port of the game, and the one on
/// which a host hears searches for rooms.
inline constexpr const char* kPortSetting = "lan.port";
inline constexpr const char* kDiscoveryPortSetting = "lan.discovery_port";

/// The scene where the players gather before a game.
inline constexpr const char* kRoomScene = "Room";

/// The scene that a scene row's `szVantorScene` names: its file name without the extension.
std::string SceneNameOf(const std::string& szVantorScene);

/// This machine takes part in a two-player game.
bool IsClientActive();
/// It has also entered the game's scene.
bool IsClientReady();

/// The lobby scene's manager. It picks the transport for the network mode, keeps the player's input from the game
/// while the lobby is open, hands a game scene over to the scene system on both machines and notes a lost connection
/// for the scenes that follow.
class CNetworkLobbyManager : public engine::NetRoomManager, public BaseCore::IEventVoteSink {
public:
    static void Describe(engine::Schema<CNetworkLobbyManager>& schema);

    /// What outlives a game, for the scenes that follow it.
    struct sState {
        eNetworkMode NetworkMode = eNetworkMode::LAN;
        int CurrentSceneID = 0;
        bool WasActiveLAN = false;
        bool WasLanDisconnected = false;
        bool WasLANSave = false;
        /// This machine's game was saved as it set out, so that a trip that ends unsaved loses only what it gained.
        bool WasHomeSaved = false;
        /// Set as a trip ends; the next scene manager tells the player and clears it.
        eTripEnd TripEnd = eTripEnd::None;
        /// This machine's player chose to end the trip, so only the other one is told that it ends.
        bool EndChosenHere = false;
    };

    /// Null while no lobby is open.
    static CNetworkLobbyManager* Instance();
    static sState& State() { return engine::Global<sState>(); }

    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// A client follows the host into the scenes of the scene table, the room and the lobby's own, and no others.
    bool AcceptsClientScene(const std::string& sceneName) const override;

    /// The room players who are here, this machine's own among them.
    int RoomPlayersPresent() const;
    /// The discovery of the manager's node, or null.
    CNetworkDiscovery* Discovery() const;

    /// Both transports sit on the manager's node; the local network and a game alone use the KCP one.
    engine::Ref<engine::Transport> m_pTransportSteam;
    engine::Ref<engine::Transport> m_pTransportKCP;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnServerDisconnect(const engine::Peer& peer) override;
    void OnServerReadyChangeToGameScene(const std::string& newSceneName) override;
    void OnClientReadyChangeToGameScene(const std::string& newSceneName) override;
    void OnClientDisconnect() override;
    void OnStopHost() override;
    void OnStopServer() override;
    void OnStopClient() override;
    /// Each frame, keeps watch on the other machine while a trip for two goes on.
    void OnFrame() override;

private:
    /// The lobby is open: the players stand over their own places, not yet in a shared one.
    bool InTheLobby() const;
    /// Hands the game scene to the scene system: the host keeps the first row of the scene table that plays it, a
    /// client the last.
    void EnterGameScene(const std::string& newSceneName, bool bFirstRowOnly);
    /// Saves this machine's game as it sets out, before the place that it leaves is unloaded.
    static void SaveThePlaceLeft();
    /// Notes how the trip ends, the first time that something ends it.
    void NoteTripEnd(eTripEnd eEnd);
    /// In a shared place or in the room, tells the player while the other machine has gone quiet.
    void WatchTheOtherMachine();
    /// The room is open on this machine with this player and a friend in it.
    bool InTheRoomWithAFriend() const;
    /// Real seconds since the other machine of the room was last heard from.
    float SecondsSinceTheFriendWasHeard() const;

    bool m_bStopping = false;
    /// The player is being told that the other machine is not answering.
    bool m_bToldSilent = false;
};

/// Sits in the lobby scene; when the lobby goes, the windows that were opened from it go too.
class CLobbyScene : public engine::Component {
public:
    static void Describe(engine::Schema<CLobbyScene>& schema);

protected:
    void OnDestroyed() override;
};

}  // namespace LAN
