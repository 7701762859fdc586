/*
 * Moves the server and its clients from scene to scene and numbers the networked objects placed in
 * them. ServerChangeScene makes every connection unready, announces the scene and loads it;
 * FinishServerLoad then marks ready those that waited. A client checks the announced scene in
 * ClientChangeScene, loads it, and in BecomeReady takes up its scene objects before it sends
 * Ready. MarkReady queues the world for a connection, or puts that off while serverLoading_ is
 * set. OnSceneLoaded derives the ids from the scene's name and the order of its objects, so both
 * sides need the same scene content.
 */
#include "engine/net/network_session.h"

#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/net/register.h"
#include "engine/net/session_wire.h"
#include "engine/scene/document.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// A scene's net ids lie in a block of their own, named by its name, so that both machines number its objects alike
/// whatever else either has loaded.
std::uint32_t SceneBlock(std::string_view sceneName) {
    std::uint32_t hash = 2166136261u;
    // The cast makes characters above 127 hash alike whether char is signed or not on a platform.
    for (const char c : sceneName) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Gives 1 to 0x7FFF: a remainder of 0 becomes 1, and the largest, 0x7FFE, becomes 0x7FFF. That
    // is 15 bits, which leaves the low 16 bits of an id to the index.
    return 1 + hash % 0x7FFF;
}

}  // namespace

// ---- Scenes

void NetworkSession::ServerChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkManager& manager = *manager_;
    if (sceneName.empty()) return LogError("ServerChangeScene empty scene name");
    // Only a repeat of the change under way is refused; a change to a different scene goes ahead
    // during a load.
    if (serverLoading_ && sceneName == manager.networkSceneName) {
        return LogError("Scene change is already in progress for {}", sceneName);
    }
    manager.sceneOperation = operation;
    // Stops polls and spawns to every client until it reports ready again. A pending Ready is
    // dropped too, since it was given for the scene before.
    for (Connection& connection : connections) connection.ready = connection.readyPending = false;
    manager.networkSceneName = sceneName;
    Guarded(&manager, [&] { manager.OnServerChangeScene(sceneName); });
    if (sceneName != manager.offlineScene && sceneName != manager.onlineScene && sceneName != manager.backScene) {
        Guarded(&manager, [&] { manager.OnServerReadyChangeToGameScene(sceneName); });
    }
    // Set before LoadScene, because an unload calls FinishServerLoad from within that call, and it
    // clears the flag.
    serverLoading_ = true;
    if (server) {
        const WireWriter body = Written(SceneMessage{sceneName, operation});
        for (Connection& connection : connections) {
            if (connection.peer.isHostClient) continue;
            connection.out.Add(MessageKind::Scene, body.Data());
            ++connection.scenesSent;
        }
    }
    LoadScene(sceneName, operation, [this, sceneName] { FinishServerLoad(sceneName); });
}

void NetworkSession::LoadScene(const std::string& sceneName, SceneOperation operation, std::function<void()> onDone) {
    // An unload finishes at once and runs onDone before returning, unlike the loads below, which
    // run it from their callback.
    if (operation == SceneOperation::UnloadAdditive) {
        Scenes::Unload(sceneName);
        if (onDone) onDone();
        return;
    }
    const LoadMode mode = operation == SceneOperation::Normal ? LoadMode::Single : LoadMode::Additive;
    Scenes::LoadInBackground(sceneName, mode, [onDone = std::move(onDone)] {
        // The callbacks passed in hold a bare pointer to the session, so they run only if a
        // session is still found when the load ends.
        if (onDone && NetworkSession::Find()) onDone();
    });
}

void NetworkSession::FinishServerLoad(const std::string& sceneName) {
    // The server may have stopped or the manager gone while the scene loaded.
    if (!server || !manager_) return;
    serverLoading_ = false;
    NetworkManager& manager = *manager_;
    Guarded(&manager, [&] { manager.OnServerSceneChanged(sceneName); });
    // Reads and clears the flag in one step, so a host client that waited for this load is started
    // once.
    if (std::exchange(hostClientPending_, false)) {
        StartHostClient();
    } else if (hostClient) {
        Guarded(&manager, [&] { manager.OnClientSceneChanged(); });
    }
    // Goes by index and reads the size anew each round, as MarkReady runs a hook that may change
    // the list.
    for (std::size_t i = 0; i < connections.size(); ++i) {
        Connection& connection = connections[i];
        // The host's client sends no Ready message, so it is marked whenever it is not ready yet.
        // A remote one is marked only if its Ready arrived during the load.
        if (connection.peer.isHostClient ? hostClient && !connection.ready : connection.readyPending) {
            MarkReady(connection);
        }
    }
}

void NetworkSession::ClientChangeScene(const std::string& sceneName, SceneOperation operation) {
    NetworkManager& manager = *manager_;
    if (sceneName.empty()) return LogError("ClientChangeScene empty scene name");
    // An unload needs no asset; whether the scene is loaded is tested further down.
    if (operation != SceneOperation::UnloadAdditive && !HasAsset(sceneName + std::string(kSceneEnding))) {
        return DropFromServer(fmt::format("a change to \"{}\", which is no scene of this game", sceneName));
    }
    if (!manager.AcceptsClientScene(sceneName)) {
        return DropFromServer(fmt::format("a change to \"{}\", which is no scene that this game goes to", sceneName));
    }
    Guarded(&manager, [&] { manager.OnClientChangeScene(sceneName, operation); });
    clientLoading_ = true;
    // Until BecomeReady sets this again, OnSceneLoaded numbers the new objects but leaves their
    // take-up to TakeUpSceneObjects.
    clientReady = false;
    manager.sceneOperation = operation;
    if (sceneName != manager.backScene && sceneName != manager.offlineScene && sceneName != manager.onlineScene) {
        Guarded(&manager, [&] { manager.OnClientReadyChangeToGameScene(sceneName); });
    }
    switch (operation) {
        // Only a normal change replaces the current scene's name; additive loads and unloads leave
        // it alone.
        case SceneOperation::Normal: manager.networkSceneName = sceneName; break;
        case SceneOperation::LoadAdditive:
            // Nothing needs loading, but the server has marked this client unready, so it must
            // still report ready.
            if (NetworkManager::IsSceneLoaded(sceneName)) {
                LogWarning("Scene {} is already loaded", sceneName);
                clientLoading_ = false;
                return BecomeReady();
            }
            break;
        case SceneOperation::UnloadAdditive:
            if (!NetworkManager::IsSceneLoaded(sceneName)) {
                LogWarning("Cannot unload {} with UnloadAdditive operation", sceneName);
                clientLoading_ = false;
                return BecomeReady();
            }
            break;
    }
    LoadScene(sceneName, operation, [this] { FinishClientLoad(); });
}

void NetworkSession::FinishClientLoad() {
    if (!client || !manager_) return;
    clientLoading_ = false;
    Guarded(manager_.Get(), [&] { manager_->OnClientSceneChanged(); });
    BecomeReady();
}

void NetworkSession::BecomeReady() {
    // The host's client is made ready by FinishServerLoad and sends nothing to itself.
    if (!client || hostClient) return;
    clientReady = true;
    // Must come before the Ready message, so that the scene objects are in the table when the
    // server's states for them arrive.
    TakeUpSceneObjects();
    ToServer(MessageKind::Ready, Written(ReadyMessage{scenesTaken_, TableDigest()}));
}

void NetworkSession::TakeUpSceneObjects() {
    for (NetIdentity* identity : Scenes::FindAll<NetIdentity>(Inactive::Include)) {
        // Objects taken up earlier, as in a scene that stayed loaded through an additive change,
        // are passed over.
        if (identity->sceneObject_ && !identity->onClient_) TakeUpOnClient(*identity);
    }
}

void NetworkSession::MarkReady(Connection& connection) {
    connection.everReady = true;
    // Sending the world now would describe a scene that is about to change. FinishServerLoad calls
    // again once the load is done.
    if (serverLoading_) {
        connection.readyPending = true;
        return;
    }
    connection.ready = true;
    connection.readyPending = false;
    // A copy, so that the hook's argument does not depend on the connection staying in the list.
    const Peer peer = connection.peer;
    if (peer.isHostClient) {
        // The host's own client shares the server's objects, but not the state calls sent while it was not ready.
        for (const auto& [netId, identity] : objects) {
            if (identity && identity->onServer_) SendStates(connection, *identity);
        }
    } else {
        SendWorld(connection);
    }
    Guarded(manager_.Get(), [&] { manager_->OnServerReady(peer); });
}

void NetworkSession::OnSceneLoaded(const std::string& sceneName) {
    const std::uint32_t block = SceneBlock(sceneName);
    std::uint32_t index = 0;
    for (Node* root : Scenes::Roots()) {
        // Roots of other loaded scenes are passed over, so that they do not shift this scene's
        // numbering.
        if (Scenes::NameOf(*root) != sceneName) continue;
        for (NetIdentity* identity : root->GetAllInChildren<NetIdentity>(Inactive::Include)) {
            // An object that already has an id keeps it and uses up no index.
            if (identity->netId_ != 0) continue;
            if (index > 0xFFFF)
                return LogError("the scene {} has more networked objects than can be numbered", sceneName);
            // For block 3 and index 5 this is kSceneObjectBit | 0x00030005. The index advances
            // even if the id turns out to be taken, so later objects keep the numbers they would
            // have had.
            const std::uint32_t netId = kSceneObjectBit | block << 16 | index++;
            // An object that its scene placed switched off was never created, so it did not let go of its id when
            // the scene went: the id is free again once its object is gone.
            if (const auto found = objects.find(netId); found != objects.end() && !found->second) objects.erase(found);
            // Happens when two scene names fall into the same block, or when a scene is loaded
            // twice. The object keeps id 0 and stays out of the network.
            if (objects.contains(netId)) {
                LogError("{} in the scene {} has the net id of another scene's object", identity->GetNode().Path(),
                         sceneName);
                continue;
            }
            identity->netId_ = netId;
            identity->sceneObject_ = true;
            // On a host this branch also covers the client's side. A client that is not ready yet
            // takes the object up in BecomeReady.
            if (server) {
                TakeUpOnServer(*identity);
            } else if (client && clientReady) {
                TakeUpOnClient(*identity);
            }
        }
    }
}

}  // namespace engine
