#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/physics/Types.hpp"

namespace platform::physics {

struct ConvexPieces {
    std::vector<std::vector<Vec2>> pieces;  // each convex, 3 to 8 vertices, in the outline's winding
    std::string error;                      // why the outline was refused; empty on success
    bool ok() const { return error.empty(); }
};

// Outlines with more points are refused: the self-crossing test and the ear clipping cost up to
// the square of the points, and no real ground piece comes near this.
inline constexpr size_t kMaxOutlineVertices = 4096;

// Splits a simple polygon (either winding, concave or not, any number of vertices) into convex pieces
// that Shape::polygon accepts. Repeated and collinear points are dropped first; an outline that is
// then degenerate (fewer than three points, no area), that crosses or touches itself, or that has
// more than kMaxOutlineVertices points is refused.
ConvexPieces decomposeConvex(std::span<const Vec2> outline);

}  // namespace platform::physics
