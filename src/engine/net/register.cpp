#include "engine/net/register.h"

#include "engine/net/network_session.h"
#include "engine/net/room_manager.h"
#include "engine/net/synchronisers.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace engine {

void RegisterNetwork(Registry& registry) {
    registry.Add<NetIdentity, NetworkManager, EnetTransport, SteamTransport>();
    registry.Add<NetTransformSync, NetAnimatorSync, NetRoomManager, NetRoomPlayer, NetStartPosition>();
    registry.AddStep(Phase::Start, [] {
        Scenes::OnLoaded().Add([](const std::string& sceneName) { NetworkSession::Shared().OnSceneLoaded(sceneName); });
    });
    registry.AddStep(Phase::Input, [] {
        if (NetworkSession* session = NetworkSession::Find()) session->Pump();
    });
    registry.AddStep(Phase::Draw, [] {
        if (NetworkSession* session = NetworkSession::Find()) session->SendFrame();
    });
}

}  // namespace engine
