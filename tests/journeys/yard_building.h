#pragma once

class Game;

/// The building point in the west of the yard, with a new building of that row standing on it; its id.
int BuildInTheYard(int nConfigID, int nPointID);
/// The building point in the west of the yard, showing what is bound to it. The home scene has none of its own, so a
/// journey that comes back home puts it there again.
void ShowTheYardPoint(int nConfigID, int nPointID);
/// Walks up to the building in the west of the yard with the arrow keys and operates it.
void OperateTheYardBuilding(Game& game);
