#pragma once

class Game;

/// Walks round to the plot of the yard that takes that kind of building (a room for guests, a stall, a lumber yard or a
/// bee box, a field, a pen, the refit bench, the furnace) and puts it up through the build window; the bag must hold
/// what it takes. Gives the new building's id.
int BuildOnTheYardPlot(Game& game, int nConfigID);
/// Walks round to the plot of the yard where that kind of building stands, and operates it.
void OperateTheYardBuilding(Game& game, int nConfigID);

/// In the furnace's window, open: that much of the bag's ore in, that many logs to burn, and the fire lit.
void FeedTheOpenFurnace(Game& game, int nOre, int nFuel);

/// Walks up with the arrow keys to what a test has set at (11, 15), inside the west fence, and operates it.
void OperateTheYardBuilding(Game& game);
