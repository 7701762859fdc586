#pragma once

class Game;
namespace engine {
class Node;
}

/// The slot of the bag's list that shows the first of that item in the character's bag; the bag must be open on the
/// item's tab. It throws when there is none.
engine::Node& BagSlotOf(const Game& game, int nCustomID, int nConfigID);

/// Opens the bag by its button in the corner, goes to the tab of gear and takes the first of that item in hand from
/// its detail; then closes the detail and the bag again.
void TakeInHandFromTheBag(Game& game, int nCustomID, int nConfigID);
