#pragma once
// Turns collider outlines into Box2D convex shapes that Box2D will accept. Box2D rejects (or, in
// builds with assertions, aborts on) outlines that are too small, too thin, or have more than
// b2_maxPolygonVertices corners, so everything is checked here first. A shape that would be
// degenerate (a brick shrunk to nothing) yields no piece at all: it then touches nothing.
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "platform/core/math.h"

namespace platform::physics_detail {

// Corners closer than this are the same corner (Box2D welds at half a linear slop).
inline constexpr float kWeldDistance = 0.005f;
inline constexpr float kMinArea = 1e-5f;

// An axis-aligned box of half extents (hx, hy) centred at `center`; false if too small.
bool MakeBox(float hx, float hy, Vector2 center, b2PolygonShape& out);

// Appends convex pieces covering the outline `points` (any winding; convex or simple concave).
// Returns the number of pieces appended.
int AppendPolygonPieces(const Vector2* points, int count, std::vector<b2PolygonShape>& out,
                        std::vector<Vector2>& scratch);

}  // namespace platform::physics_detail
