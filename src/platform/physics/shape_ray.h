#pragma once
// Ray against one Box2D shape, with the rule this engine uses for rays that start inside:
//  - outside, the usual first crossing of the surface;
//  - inside or exactly on the surface (a solid shape only), the face nearest to the origin decides:
//    if the ray heads deeper (against that face's normal) it hits at distance 0 with that normal,
//    so something that has sunk into a brick bounces back out; if it heads out through that face
//    the shape is skipped, so once turned around it is free to leave and is never caught again;
//  - a trigger the ray starts in is skipped (a ray looks past the pickup it is already inside).
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace platform::physics_detail {

struct ShapeRayHit {
  float fraction = 0;  // along the input segment, 0..maxFraction
  b2Vec2 normal;       // world
};

// `input` is in world space; `reportInside` is false for triggers.
bool RayCastPolygon(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& input, bool reportInside,
                    ShapeRayHit& hit);
bool RayCastCircle(const b2CircleShape& shape, const b2Transform& xf, const b2RayCastInput& input, bool reportInside,
                   ShapeRayHit& hit);

inline bool RayCastShape(const b2Shape& shape, const b2Transform& xf, const b2RayCastInput& input, bool reportInside,
                         ShapeRayHit& hit) {
  if (shape.m_type == b2Shape::e_polygon)
    return RayCastPolygon(static_cast<const b2PolygonShape&>(shape), xf, input, reportInside, hit);
  if (shape.m_type == b2Shape::e_circle)
    return RayCastCircle(static_cast<const b2CircleShape&>(shape), xf, input, reportInside, hit);
  return false;
}

}  // namespace platform::physics_detail
