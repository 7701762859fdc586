/*
 * Cuts ears off an outline: a corner that turns left and encloses no other remaining point becomes
 * a triangle and leaves the list. The signed area first settles the direction, as the corner tests
 * assume a counter-clockwise order.
 */
#include "engine/base/triangulation.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

/// Positive for a left turn at b.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Points on an edge count as enclosed, but those equal to a corner do not, so the triangle's own
// corners never block it.
bool Encloses(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0 && p != a && p != b && p != c;
}

}  // namespace

float SignedArea(std::span<const Vec2> outline) {
    float twice = 0;
    for (std::size_t i = 2; i < outline.size(); ++i) twice += Turn(outline[0], outline[i - 1], outline[i]);
    return twice / 2;
}

std::vector<int> Triangulate(std::span<const Vec2> outline) {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    if (SignedArea(outline) < 0) std::ranges::reverse(left);

    std::vector<int> triangles;
    std::size_t corner = 0;
    // `misses` counts the corners refused in a row; a full round without a removal ends the loop.
    for (std::size_t misses = 0; left.size() >= 3 && misses < left.size(); corner = (corner + 1) % left.size()) {
        const int a = left[(corner + left.size() - 1) % left.size()];
        const int b = left[corner];
        const int c = left[(corner + 1) % left.size()];
        const float turn = Turn(outline[a], outline[b], outline[c]);
        const auto isInside = [&](int other) { return Encloses(outline[a], outline[b], outline[c], outline[other]); };
        if (turn < 0 || (turn > 0 && std::ranges::any_of(left, isInside))) {
            ++misses;
            continue;
        }
        // A corner on a straight line is removed without giving a triangle.
        if (turn > 0) triangles.insert(triangles.end(), {a, b, c});
        left.erase(left.begin() + corner);
        misses = 0;
    }
    return triangles;
}

}  // namespace engine
