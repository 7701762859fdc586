#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

/// Boxes of the world, kept by the squares of a grid over them, so that a look for those within a place visits only
/// the boxes about it, however many the world holds: a crowd costs as many looks as there are boxes near each place
/// looked at, not a look at every box for every place. The squares cost about as much to lay out as two looks at every
/// box, so the first looks after the boxes are kept weigh every box, and the squares are laid out for the next.
class CBoxesNear {
public:
    /// The squares' side, in world units: about as wide as the places that are looked at, so that a look takes a few
    /// squares. Boxes spread far apart take wider squares, so that there are never many more squares than boxes.
    explicit CBoxesNear(float fSquareSide);

    /// Keeps the boxes given, in their order, in place of those kept before.
    void Keep(std::vector<engine::Rect> listBox);
    /// Appends to `list` every box kept that overlaps `near`, edges included, in the order in which they were given.
    void Near(const engine::Rect& near, std::vector<engine::Rect>& list);
    /// The boxes that the last look weighed: every box before the squares are laid out, then those that share a square
    /// with its place, and those too large for squares.
    std::size_t LastWeighed() const { return m_nLastWeighed; }
    /// The looks after the boxes are kept that weigh every box.
    static constexpr int kLooksWithoutSquares = 2;

private:
    struct sSquares {
        int nLeft = 0, nRight = 0, nLow = 0, nHigh = 0;
    };
    /// The squares that the box covers, clamped to the grid; none where it lies off the grid.
    bool SquaresOf(const engine::Rect& box, sSquares& squares) const;
    bool TooLarge(const engine::Rect& box) const;
    void LayOutSquares();

    float m_fSquareSide;
    float m_fSide = 1;
    engine::Vec2 m_v2Corner{0, 0};
    int m_nColumns = 0;
    int m_nRows = 0;
    std::vector<engine::Rect> m_listBox;
    /// The boxes of each square, in their order: those of square n from m_listFirst[n] to m_listFirst[n + 1].
    std::vector<std::uint32_t> m_listFirst;
    std::vector<std::uint32_t> m_listInSquare;
    /// The boxes too large for squares, or not on the grid at all, which every look weighs.
    std::vector<std::uint32_t> m_listLarge;
    int m_nLooks = 0;
    std::vector<std::uint32_t> m_listFound;
    std::size_t m_nLastWeighed = 0;
};
