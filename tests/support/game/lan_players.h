#pragma once

namespace LAN {
class CLanEntity;
}

/// The players of a game for two as this machine holds them, and what else is there.
namespace LanPlayers {

/// This machine's player's character.
LAN::CLanEntity& Own();
/// The other player's character on this machine; throws while it is not there.
LAN::CLanEntity& Other();
/// The first networked entity that is no player's character, or none.
LAN::CLanEntity* FirstCreature();

}  // namespace LanPlayers
