#pragma once

#include <string>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/globals.h"
#include "engine/base/object.h"

// What the rest of the game asks of the two-player mode. This game has no such mode yet, so none is ever running.
namespace LAN {

enum class eNetworkMode { LAN, Steam, Single };

/// What the two-player main window is opened with.
struct sUI_Lan_Main : engine::Record {
    int nLanConfigID = 0;
    std::string szTitle;
    std::string szImage;
    std::string szDesc;
};

/// This machine takes part in a two-player game.
bool IsClientActive();
/// It has also entered the game's scene.
bool IsClientReady();

/// Runs the lobby and the room of a two-player game.
class CNetworkLobbyManager : public engine::Object {
public:
    /// A place in the room.
    struct sRoomPlayer {
        bool bPresent = false;
        bool bReady = false;
        /// It is this machine's own player.
        bool bLocal = false;
    };

    /// What outlives a game, for the scenes that follow it.
    struct sState {
        eNetworkMode NetworkMode = eNetworkMode::LAN;
        bool WasActiveLAN = false;
        bool WasLanDisconnected = false;
        bool WasLANSave = false;
    };

    /// Null while no lobby is open.
    static CNetworkLobbyManager* Instance();
    /// The lobby that opens makes itself known; it is forgotten when it goes.
    static void SetInstance(CNetworkLobbyManager* pLobby);
    static sState& State() { return engine::Global<sState>(); }

    virtual ~CNetworkLobbyManager() = default;
    /// The scene that is loaded for as long as the lobby is open.
    virtual std::string GetOfflineScene() const = 0;
    virtual int GetRoomSlotCount() const = 0;
    virtual std::vector<sRoomPlayer> GetRoomPlayers() const = 0;

    /// This machine runs the game's server.
    virtual bool IsServerActive() const = 0;
    /// Starts the server together with this machine's own client.
    virtual void StartHost() = 0;
    virtual void StopHost() = 0;
    /// Takes everybody in the room into that scene.
    virtual void ServerChangeScene(const std::string& szScene) = 0;
};

}  // namespace LAN
