/*
 * Passes each free spawning function straight on to the one shared NetworkSession, which holds the
 * registered keys, so callers need not include the session's header.
 */
#include "engine/net/spawning.h"

#include "engine/net/network_session.h"
#include "engine/scene/node.h"

namespace engine {

void RegisterSpawnable(std::string templateKey) {
    // The key arrives by value and is moved on, so a caller's temporary string is not copied again
    // here.
    NetworkSession::Shared().spawnables.insert(std::move(templateKey));
}

bool IsSpawnable(std::string_view templateKey) {
    return NetworkSession::Shared().spawnables.contains(templateKey);
}

Node* NetSpawn(std::string_view templateKey, Vec3 position, Vec3 angles, PeerId owner, bool asPlayer) {
    return NetworkSession::Shared().Spawn(templateKey, position, angles, owner, asPlayer);
}

void NetDestroy(Node& node) {
    NetworkSession::Shared().Destroy(node);
}

}  // namespace engine
