#pragma once

#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"

namespace engine {

class NetRoomManager;

/// One player's place in the room, spawned for each connection while the room scene is loaded and kept until the game
/// ends, on every machine. Only the server changes it: the ready flag through the owner's command, the slot as
/// players come and go.
class NetRoomPlayer : public NetComponent {
public:
    static void Describe(Schema<NetRoomPlayer>& schema);

    /// The owner asks to be ready, or not.
    void CmdChangeReadyState(bool ready);

    /// As the server last synchronised it; a change through the command shows on the owner only once it comes back.
    bool IsReady() const { return readyToBegin; }
    /// The place in the roster, from 0.
    int Index() const { return index; }

    bool readyToBegin = false;
    int index = 0;

private:
    friend class NetRoomManager;

    void OnStartServer() override;
    void OnStartClient() override;
    void OnDestroyed() override;

    void JoinRoster();

    /// On the server, the connection that it stands for; it stays when the game's player object takes over.
    PeerId peer_ = PeerId::None;
    bool listed_ = false;
};

/// Marks a place where a player's object may appear in a game scene. Each one counts while it is enabled.
class NetStartPosition : public Component {
public:
    static void Describe(Schema<NetStartPosition>& schema);

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A manager with a room: while the room scene is loaded every accepted connection gets a room player, made from
/// `roomPlayerTemplate`; once every one of them is ready, the server says so, and the game begins only when the host
/// changes the server scene. When a client is ready in a scene without the room, its room player makes way for its
/// player object, made from `playerTemplate` at the next start position. A connection is refused while the room is
/// full or the room scene is not loaded.
class NetRoomManager : public NetworkManager {
public:
    static void Describe(Schema<NetRoomManager>& schema);

    /// The manager of this process when it has a room, or null.
    static NetRoomManager* Singleton();

    /// Everyone's room players on this machine, in slot order.
    std::vector<NetRoomPlayer*> RoomPlayers() const;
    /// On the server: every room player is ready.
    bool AllPlayersReady() const { return allPlayersReady_; }
    /// On the server: where the next player object appears, round the start positions in turn; none when there are
    /// none.
    Node* NextStartPosition();

    /// As the manager's, and forgets the start positions of the scene that goes; a blank name changes nothing.
    void ServerChangeScene(const std::string& sceneName, SceneOperation operation = SceneOperation::Normal) override;

    /// The scene in which players gather; connections are taken only while it is loaded.
    std::string roomScene;
    /// The template of the room players, which must have a NetRoomPlayer at its root.
    std::string roomPlayerTemplate;
    /// The template of the players' objects in the game.
    std::string playerTemplate;

protected:
    /// The server has seen every room player ready; it runs again only once that has ceased to hold. Nothing starts by
    /// itself.
    virtual void OnRoomServerPlayersReady() {}

    void OnCreated() override;
    void OnServerConnect(const Peer& peer) override;
    void OnServerDisconnect(const Peer& peer) override;
    void OnServerReady(const Peer& peer) override;
    void OnStopServer() override;
    void OnStopClient() override;

private:
    friend class NetRoomPlayer;
    friend class NetStartPosition;

    NetRoomPlayer* RoomPlayerOf(PeerId peer) const;
    void AddRoomPlayer(const Peer& peer);
    void SpawnPlayer(const Peer& peer);
    void ReadyStatusChanged();
    void Renumber();
    void ForgetRoom();

    struct Playing {
        PeerId peer;
        Ref<Node> object;
    };

    std::vector<Ref<NetRoomPlayer>> roster_;
    std::vector<Ref<Node>> startPositions_;
    std::size_t nextStartPosition_ = 0;
    /// On the server, the player objects made from the player template; a scene that goes takes its own with it.
    std::vector<Playing> playing_;
    bool allPlayersReady_ = false;
};

}  // namespace engine
