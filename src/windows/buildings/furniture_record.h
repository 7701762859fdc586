#pragma once

/// What the furniture window of a point in a rented room is opened with.
struct sUI_Game_Furniture {
    int nRentID = 0;
    int nPointID = 0;
    /// The kind of furniture that the point takes.
    int nFurnitureEnum = 0;
};
