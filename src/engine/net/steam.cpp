#include "engine/net/steam.h"

#include "engine/base/globals.h"

namespace engine {

SteamClient& SteamClient::Shared() {
    // No Steam client can be reached from this build.
    return Global<AbsentSteamClient>();
}

}  // namespace engine
