#pragma once

#include <functional>

#include "lan/network_lobby_manager.h"

// What each player is told as a trip for two comes to its end: a fall, a way home that the other chose, a machine
// that has gone quiet, and, back home, how the trip ended.
namespace LAN {

/// The other machine counts as not answering after this many real seconds of silence, well before it counts as lost.
inline constexpr float kNotAnsweringSeconds = 1.5f;
/// While it stays silent, the player is told again this often, in real seconds.
inline constexpr float kNotAnsweringRepeatSeconds = 4;

/// Every player character of the shared place is down; false while there are none.
bool EveryPlayerIsDown();

/// This machine's player has fallen: the log notes it, and, unless the window of the fallen asks this machine what to
/// do, the player is told what comes next.
void TellTheFallenPlayer();
/// Takes that word away once it no longer holds: the window of the fallen has come, or the trip has ended.
void DismissTheFallenNotice();

/// Asks this machine's player before a way home ends the trip for both; Yes sets it off.
void AskBeforeEndingTheTrip(std::function<void()> onYes);
/// This machine's player chose to end the trip, and is not told of it again.
void NoteTheEndIsChosenHere();
/// Every machine is told to save for the way home; the player who did not choose it learns why.
void TellTheTripIsEnding();

/// The other machine has not been heard from for a while.
void TellTheOtherMachineIsSilent();
/// A room that this machine had joined is gone: the host closed it, or the connection broke.
void TellTheRoomIsGone(bool bTimedOut);

/// One line of the log for each way a trip can end.
void LogTripEnd(eTripEnd eEnd);
/// A trip for two has ended and its player has not yet been told how.
bool ATripHasJustEnded();
/// Back home, tells the player how the trip ended, once; nothing while no trip has ended.
void TellHowTheTripEnded();

}  // namespace LAN
