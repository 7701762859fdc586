#pragma once

// Rows of the game's own tables that tests across the game lean on, named once.

// Materials.
inline constexpr int kClub = 1001;      ///< A weapon that wears out and takes parts.
inline constexpr int kStoneAxe = 3001;  ///< A tool.
inline constexpr int kWood = 5001;
inline constexpr int kStone = 5002;
inline constexpr int kIronOre = 5010;
inline constexpr int kCoin = 6001;

// Scenes.
inline constexpr int kHome = 101;  ///< The shelter.
inline constexpr int kTown = 150;
