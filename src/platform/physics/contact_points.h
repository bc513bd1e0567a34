#pragma once
// Contact points and normal between two colliders' fixtures, for collision callbacks. Box2D does
// not compute manifolds for sensors, so they are worked out here, only when a collision is reported.
#include <box2d/b2_body.h>

#include "platform/core/math.h"

namespace platform::physics_detail {

// Returns the number of points (0..2). `normal` points from `other` towards `self`.
int ContactPoints(const b2Body& self, const b2Body& other, Vector2 points[2], Vector2& normal);

}  // namespace platform::physics_detail
