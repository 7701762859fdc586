#pragma once

// The texts of the two-player lobby and room, by their ids in the Language table. What a player is told as a trip
// ends is in lan/ui/lan_endings.h.
namespace LAN {

/// The name of a room's slot, by its number, and of the slot of this machine's own player, by that name.
inline constexpr int kTextSlotName = 5091;
inline constexpr int kTextOwnSlotName = 9194;
/// Told when this machine cannot begin to host, as when another program holds its port.
inline constexpr int kTextCannotHost = 4203;
/// Shown in the room list while a search for rooms runs, and once it has found nothing for a while.
inline constexpr int kTextLooking = 9153;
inline constexpr int kTextNoRoomFound = 9164;
/// What the room says of itself to this machine's player: the host's address, and who is waiting for whom.
inline constexpr int kTextHostAddress = 9157;
inline constexpr int kTextWaitingForFriend = 9158;
inline constexpr int kTextFriendGettingReady = 9159;
inline constexpr int kTextAllReady = 9160;
inline constexpr int kTextPressReady = 9161;
inline constexpr int kTextWaitingForHost = 9162;
/// What the host's badge says: that the place runs here, or, with nobody else in the room, that the player is alone.
inline constexpr int kTextHost = 9170;
inline constexpr int kTextAlone = 9165;

}  // namespace LAN
