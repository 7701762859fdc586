#pragma once

#include "lan/network_lobby_manager.h"

// What each player is told as a trip for two comes to its end: a fall, a way home that the other chose, a machine
// that has gone quiet, and, back home, how the trip ended.
namespace LAN {

/// What a player is told as a trip ends: the connection lost, and whether this player's own game was saved with it.
inline constexpr int kTextConnectionLost = 4200;
inline constexpr int kTextTripProgressNotSaved = 4201;
inline constexpr int kTextTripProgressSaved = 4202;
/// Not saved, where the game at home was saved as the player set out: only what the trip gained is lost.
inline constexpr int kTextTripGainsNotSaved = 4205;
/// A fall: the title, and what has happened while the friend stands or once everyone is down; and what comes next then.
inline constexpr int kTextYouAreDown = 9178;
inline constexpr int kTextFriendPlaysOn = 9179;
inline constexpr int kTextEveryoneIsDown = 9195;
inline constexpr int kTextEveryoneDownHostChooses = 9180;
/// The line that stays on a fallen player's screen while the friend plays on, and the word to the one who stands.
inline constexpr int kTextDownUntilTheFriendEnds = 9192;
inline constexpr int kTextFriendIsDown = 9193;
/// The way home: what the player who did not take it is told.
inline constexpr int kTextFriendEndsTheTrip = 9183;
/// A machine gone quiet, and a room that the host closed.
inline constexpr int kTextNotAnswering = 9184;
inline constexpr int kTextHostClosedTheRoom = 9185;
/// How a trip ended, back home: the friend left, without saving (chosen here or by the host), or saved by all (chosen
/// here or by the friend).
inline constexpr int kTextFriendLeft = 9186;
inline constexpr int kTextEndedWithoutSaving = 9187;
inline constexpr int kTextHostEndedWithoutSaving = 9188;
inline constexpr int kTextTripSaved = 9189;
inline constexpr int kTextFriendEndedTheTripSaved = 9191;

/// The other machine counts as not answering after this many real seconds of silence, well before it counts as lost.
inline constexpr float kNotAnsweringSeconds = 1.5f;
/// The keys of the lasting lines of a trip for two: the fall, the silence, and the friend who lies.
inline constexpr int kLastingFallen = 1;
inline constexpr int kLastingSilent = 2;
inline constexpr int kLastingFriendDown = 3;

/// Every player character of the shared place is down; false while there are none.
bool EveryPlayerIsDown();

/// This machine's player has fallen: the log notes it, and, unless the window of the fallen asks this machine what to
/// do, the player is told what has happened, on a card that goes by itself, and what comes next, in a line that stays.
void TellTheFallenPlayer();
/// The other player has fallen: the log notes it. One who stands here is told so, in a line that stays while the
/// friend lies. One who lies here already, and was told that the friend plays on, learns that everyone is down and
/// that the host chooses what comes next; the host is asked by the window of the fallen instead.
void TellTheFriendHasFallen();
/// The friend's character no longer lies, or is gone: the line that says the friend is down goes.
void TellTheFriendIsUp();
/// Takes the words of a fall away once they no longer hold: the window of the fallen has come, this player is up
/// again, or the trip has ended.
void DismissTheFallenNotice();

/// This machine's player chose to end the trip, and is not told of it again.
void NoteTheEndIsChosenHere();
/// Every machine is told to save for the way home; the player who did not choose it learns why.
void TellTheTripIsEnding();

/// The other machine has not been heard from for a while: a line says so until it is taken away.
void TellTheOtherMachineIsSilent();
/// The other machine is heard again, or there is no longer one to hear: the line of the silence goes.
void TellTheOtherMachineAnswers();
/// A room that this machine had joined is gone: the host closed it, or the connection broke.
void TellTheRoomIsGone(bool bTimedOut);

/// One line of the log for each way a trip can end.
void LogTripEnd(eTripEnd eEnd);
/// A trip for two has ended and its player has not yet been told how.
bool ATripHasJustEnded();
/// Back home, tells the player how the trip ended, once, in words that stay until the player has seen them; nothing
/// while no trip has ended. False while there is no tips window to take the words: the trip's end then waits to be
/// told.
bool TellHowTheTripEnded();

}  // namespace LAN
