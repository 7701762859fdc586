#pragma once

#include <string>
#include <string_view>

namespace LAN {

class CLanEntity;

/// The buffs that a creature's blow carries: those of the attack's configuration ("id=chance" pieces joined by "+"),
/// each chance of the creature's own attack buffs added to the same id or appended, written back in the same form.
std::string MergedAttackBuffs(std::string_view szConfigBuffs, const CLanEntity* pOwner);

}  // namespace LAN
