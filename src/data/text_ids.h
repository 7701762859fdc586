#pragma once

// The texts that more than one part of the game shows, by their id in the language files. A text that one file alone
// shows keeps its id in that file.
namespace Texts {

/// "Unpaid": a worker whose wage is owed.
inline constexpr int kUnpaid = 1986;
/// "OK": the button that confirms a pick from a list.
inline constexpr int kOK = 2583;
/// "Blocked", "Weak spot " and "Immune": what a hit shows over the one it met.
inline constexpr int kBlocked = 4000;
inline constexpr int kWeakPoint = 4001;
inline constexpr int kImmune = 4002;
/// "{0}/{1} {2}": how many are held, of how many are needed, and of what.
inline constexpr int kHeldOfNeeded = 5003;
/// "Received {0} ×{1}".
inline constexpr int kReceived = 5008;
/// "In the bag: {0}".
inline constexpr int kInTheBag = 5011;
/// "Count: {0}".
inline constexpr int kCount = 5014;
/// "Up to {0}".
inline constexpr int kUpTo = 5046;
/// "{0} broke. It can be repaired" and "{0} broke beyond repair": a tool or weapon worn out in use.
inline constexpr int kBrokenRepairable = 5051;
inline constexpr int kBrokenForGood = 5098;
/// "Durability {0}/{1}".
inline constexpr int kDurability = 5053;
/// "It is broken. Repair it first": an item worn out, offered for use.
inline constexpr int kWornOut = 6118;
/// Where the old save was kept aside in the save folder, or, where it could not be copied, that the game does not
/// save over it.
inline constexpr int kSaveKeptAs = 9104;
inline constexpr int kSaveNotKept = 9105;
/// "No server is set up, so this is not available."
inline constexpr int kNoServer = 9110;
/// "The server's answer could not be understood."
inline constexpr int kBadReply = 9112;

}  // namespace Texts
