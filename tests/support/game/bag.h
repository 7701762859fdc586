#pragma once

class Game;
namespace engine {
class Node;
}

// These serve the bag window at home and the one of a shared place alike: a shared place's bag button opens its own.

/// The slot of the bag's list that shows the first of that item in the character's bag; the bag must be open on the
/// item's tab. It throws when there is none.
engine::Node& BagSlotOf(const Game& game, int nCustomID, int nConfigID);
/// Whether a bag window is open, at home or in a shared place.
bool IsTheBagOpen();

/// Opens the bag by its button in the corner, goes to the tab (as "Tab_Gear") and picks the first of that item for its
/// detail.
void OpenInTheBag(Game& game, int nCustomID, const char* szTab, int nConfigID);
/// Closes the item's detail, if it is open, and the bag with their close buttons.
void CloseTheBag(Game& game);
/// Opens the first of that item in the bag on its tab, presses the button of its detail (as "Bt_Use" or "Bt_Mount")
/// and closes the bag again.
void UseFromTheBag(Game& game, int nCustomID, const char* szTab, int nConfigID, const char* szButton);
/// Takes the first of that item in hand from its detail on the tab of gear, and closes the bag again.
void TakeInHandFromTheBag(Game& game, int nCustomID, int nConfigID);
/// The row of what the character holds in the hand, or 0 for nothing.
int HeldInHand(int nCustomID);
