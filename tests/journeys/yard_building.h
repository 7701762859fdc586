#pragma once

class Game;

/// Walks round to the plot of the yard that takes that kind of building (a room for guests, a stall, a lumber yard)
/// and puts it up through the build window; the bag must hold what it takes. Gives the new building's id.
int BuildOnTheYardPlot(Game& game, int nConfigID);
/// Walks round to the plot of the yard where that kind of building stands, and operates it.
void OperateTheYardBuilding(Game& game, int nConfigID);

/// The building point in the west of the yard, with a new building of that row standing on it; its id.
int BuildInTheYard(int nConfigID, int nPointID);
/// Walks up to the building in the west of the yard with the arrow keys and operates it.
void OperateTheYardBuilding(Game& game);
