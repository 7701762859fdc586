/*
 * Finds the kept boxes that overlap a place by gathering candidate indices and then testing each
 * one exactly. Keep stores the boxes and restarts the count of looks; Near advances that count and
 * calls LayOutSquares once, on the first look past the allowance. The grid is held flat:
 * m_listInSquare has the box indices of one square after another, and m_listFirst tells where each
 * square begins. Indices rather than boxes are gathered, so that sorting them restores the order
 * given and brings duplicates together.
 */
#include "hud/world/boxes_near.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// A box that spans more than this many squares from side to side, or from foot to top, is weighed by every look; so
/// is a look at a place as large.
constexpr int kMostSquares = 8;
/// A grid across more than this is no grid of places of the world.
constexpr float kFarthest = 1e7f;

// A NaN or infinite edge fails these comparisons, as does a box whose min lies past its max.
bool Countable(const engine::Rect& box) {
    return std::abs(box.min.x) < kFarthest && std::abs(box.min.y) < kFarthest && std::abs(box.max.x) < kFarthest &&
           std::abs(box.max.y) < kFarthest && box.min.x <= box.max.x && box.min.y <= box.max.y;
}

}  // namespace

CBoxesNear::CBoxesNear(float fSquareSide) : m_fSquareSide(fSquareSide) {}

// The limit itself counts as too large: with a side of 4, a box 32 across is refused and one 31
// across is taken.
bool CBoxesNear::TooLarge(const engine::Rect& box) const {
    return !Countable(box) || box.Size().x >= m_fSide * kMostSquares || box.Size().y >= m_fSide * kMostSquares;
}

// Call only after TooLarge has refused the box, since that keeps NaN and huge values from the
// casts to int. With the corner at 0 and a side of 4, a box from x -3 to -1 falls in column -1;
// clamping gives left 0 and right -1, so the result is false.
bool CBoxesNear::SquaresOf(const engine::Rect& box, sSquares& squares) const {
    const auto column = [&](float fX) { return static_cast<int>(std::floor((fX - m_v2Corner.x) / m_fSide)); };
    const auto row = [&](float fY) { return static_cast<int>(std::floor((fY - m_v2Corner.y) / m_fSide)); };
    squares = {std::max(column(box.min.x), 0), std::min(column(box.max.x), m_nColumns - 1), std::max(row(box.min.y), 0),
               std::min(row(box.max.y), m_nRows - 1)};
    return squares.nLeft <= squares.nRight && squares.nLow <= squares.nHigh;
}

void CBoxesNear::Keep(std::vector<engine::Rect> listBox) {
    m_listBox = std::move(listBox);
    // Squares laid out for the former boxes hold indices into the former list; starting the count
    // again keeps looks off them until they are rebuilt.
    m_nLooks = 0;
}

void CBoxesNear::LayOutSquares() {
    m_listLarge.clear();
    m_listInSquare.clear();
    m_fSide = m_fSquareSide;
    // The grid spans the boxes that are small enough for it.
    engine::Rect spanned{{kFarthest, kFarthest}, {-kFarthest, -kFarthest}};
    for (const engine::Rect& box : m_listBox) {
        if (TooLarge(box)) continue;
        spanned = {glm::min(spanned.min, box.min), glm::max(spanned.max, box.max)};
    }
    // Still inside out as it began, so no box was small enough and the grid stays empty.
    if (spanned.min.x > spanned.max.x) {
        m_nColumns = m_nRows = 0;
    } else {
        const auto count = [&](float fAcross) { return static_cast<int>(std::floor(fAcross / m_fSide)) + 1; };
        // Ten boxes allow 104 squares. Spanning 78 by 78 with a side of 4 they would take 20 by
        // 20, so the side doubles to 8 and 10 by 10 fit. The product is taken in double, where it
        // cannot overflow an int.
        const auto nMostSquares = static_cast<double>(4 * m_listBox.size() + 64);
        while (static_cast<double>(count(spanned.Size().x)) * count(spanned.Size().y) > nMostSquares) m_fSide *= 2;
        m_v2Corner = spanned.min;
        m_nColumns = count(spanned.Size().x);
        m_nRows = count(spanned.Size().y);
    }
    // Each square's boxes are counted, then laid out one square after another, each in the boxes' order.
    m_listFirst.assign(static_cast<std::size_t>(m_nColumns) * static_cast<std::size_t>(m_nRows) + 1, 0);
    std::vector<sSquares> listCovered(m_listBox.size());
    for (std::uint32_t nIndex = 0; nIndex < m_listBox.size(); ++nIndex) {
        sSquares& covered = listCovered[nIndex];
        if (TooLarge(m_listBox[nIndex]) || !SquaresOf(m_listBox[nIndex], covered)) {
            m_listLarge.push_back(nIndex);
            // An empty range, so that the second pass skips this box; the default of zeros would
            // file it under square 0.
            covered = {0, -1, 0, -1};
            continue;
        }
        for (int nRow = covered.nLow; nRow <= covered.nHigh; ++nRow) {
            for (int nColumn = covered.nLeft; nColumn <= covered.nRight; ++nColumn)
                ++m_listFirst[static_cast<std::size_t>(nRow * m_nColumns + nColumn) + 1];
        }
    }
    // Counts were put one place late, so the running sum turns them into starts: counts 2, 0, 1
    // are stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
    for (std::size_t n = 1; n < m_listFirst.size(); ++n) m_listFirst[n] += m_listFirst[n - 1];
    m_listInSquare.resize(m_listFirst.back());
    // A copy serves as the write positions, because filling advances them and m_listFirst must
    // keep the starts.
    std::vector<std::uint32_t> listNext(m_listFirst.begin(), m_listFirst.end() - 1);
    for (std::uint32_t nIndex = 0; nIndex < m_listBox.size(); ++nIndex) {
        const sSquares& covered = listCovered[nIndex];
        for (int nRow = covered.nLow; nRow <= covered.nHigh; ++nRow) {
            for (int nColumn = covered.nLeft; nColumn <= covered.nRight; ++nColumn)
                m_listInSquare[listNext[static_cast<std::size_t>(nRow * m_nColumns + nColumn)]++] = nIndex;
        }
    }
}

void CBoxesNear::Near(const engine::Rect& near, std::vector<engine::Rect>& list) {
    m_listFound.clear();
    sSquares squares;
    if (++m_nLooks == kLooksWithoutSquares + 1) LayOutSquares();
    if (m_nLooks <= kLooksWithoutSquares || TooLarge(near)) {
        for (std::uint32_t nIndex = 0; nIndex < m_listBox.size(); ++nIndex) m_listFound.push_back(nIndex);
    } else {
        if (m_nColumns > 0 && SquaresOf(near, squares)) {
            for (int nRow = squares.nLow; nRow <= squares.nHigh; ++nRow) {
                for (int nColumn = squares.nLeft; nColumn <= squares.nRight; ++nColumn) {
                    const auto nSquare = static_cast<std::size_t>(nRow * m_nColumns + nColumn);
                    m_listFound.insert(m_listFound.end(), m_listInSquare.begin() + m_listFirst[nSquare],
                                       m_listInSquare.begin() + m_listFirst[nSquare + 1]);
                }
            }
        }
        m_listFound.insert(m_listFound.end(), m_listLarge.begin(), m_listLarge.end());
        // A box that spans two squares of the place is found in both; the boxes go out in their own order.
        std::ranges::sort(m_listFound);
        m_listFound.erase(std::unique(m_listFound.begin(), m_listFound.end()), m_listFound.end());
    }
    m_nLastWeighed = m_listFound.size();
    for (const std::uint32_t nIndex : m_listFound) {
        // Sharing a square is not yet overlapping, so each candidate is tested here.
        if (m_listBox[nIndex].Overlaps(near)) list.push_back(m_listBox[nIndex]);
    }
}
