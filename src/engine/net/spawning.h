#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/net/peer.h"

namespace engine {

class Node;

/// Lets spawning name this template, by its key ("creatures/wolf"). Both machines register the same ones; a name that
/// arrives is only ever looked up among them.
void RegisterSpawnable(std::string templateKey);
/// Whether RegisterSpawnable, or the `spawnableTemplates` of a manager that has been created, named it.
bool IsSpawnable(std::string_view templateKey);

/// On the server: clones a registered template that has a NetIdentity at its root, gives it a net id and starts it on
/// every machine, its start callbacks running before its first frame. With an owner, that connection's machine has
/// authority over it; `asPlayer` makes it the owner's player object. Null, with an error line, elsewhere.
Node* NetSpawn(std::string_view templateKey, Vec3 position, Vec3 angles = {}, PeerId owner = PeerId::None,
               bool asPlayer = false);
/// On the server: destroys a networked object on every machine. A node that the network never took up is destroyed
/// here alone.
void NetDestroy(Node& node);

}  // namespace engine
