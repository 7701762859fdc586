#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"

namespace engine {

/// A user or a lobby as Steam numbers them; 0 is none.
using SteamId = std::uint64_t;

/// One of the player's Steam friends, as the friends list gives them.
struct SteamFriend {
    SteamId id = 0;
    std::string name;
    bool online = false;
    /// Playing this very game.
    bool playsThisGame = false;
    /// The lobby that the friend's game information names; 0 for none.
    SteamId lobby = 0;
};

/// What the game asks of a Steam client: its friends, and the lobbies that they are in.
class SteamClient {
public:
    virtual ~SteamClient() = default;

    /// The one of this process: in this build always the absent one, as no Steam client can be reached.
    static SteamClient& Shared();

    /// Whether a Steam client runs and this game is signed in to it.
    virtual bool IsRunning() const = 0;
    /// In the order that Steam lists them.
    virtual std::vector<SteamFriend> Friends() const = 0;
    /// 0 until the lobby's data have come.
    virtual SteamId LobbyOwner(SteamId lobby) const = 0;
    /// Empty when the lobby has no such key.
    virtual std::string LobbyData(SteamId lobby, std::string_view key) const = 0;
    /// Asks for the lobby's data; OnLobbyDataChanged follows once they have come.
    virtual void RefreshLobbyData(SteamId lobby) = 0;
    /// Raised with the lobby whose data have changed.
    Signal<SteamId>& OnLobbyDataChanged() { return lobbyDataChanged_; }

private:
    Signal<SteamId> lobbyDataChanged_;
};

/// The Steam client of a machine without Steam: it is not running, has no friends and knows no lobby. A refresh does
/// nothing, so the lobby-data event never comes.
class AbsentSteamClient final : public SteamClient {
public:
    bool IsRunning() const override { return false; }
    std::vector<SteamFriend> Friends() const override { return {}; }
    SteamId LobbyOwner(SteamId) const override { return 0; }
    std::string LobbyData(SteamId, std::string_view) const override { return {}; }
    void RefreshLobbyData(SteamId) override {}
};

}  // namespace engine
