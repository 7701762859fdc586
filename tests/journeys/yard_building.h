#pragma once

class Game;

/// The building point in the west of the yard, with a new building of that row standing on it; its id.
int BuildInTheYard(int nConfigID, int nPointID);
/// Walks up to the building in the west of the yard with the arrow keys and operates it.
void OperateTheYardBuilding(Game& game);
