#pragma once

/// Marks every tutorial of the new player's guide as seen, as for a player who has played before. For tests of what
/// the tutorials would otherwise interrupt, such as a first weapon in the hand.
void SkipTutorials();
