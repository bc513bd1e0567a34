/*
 * Finds where two bodies touch by running Box2D's manifold functions directly on their fixtures.
 * ContactPoints tries fixture pairs in list order, puts each pair in the order Collide accepts,
 * and turns the first manifold with points into world coordinates. The normal is then flipped
 * where needed so that it runs from other to self.
 */
#include "platform/physics/contact_points.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace platform::physics_detail {
namespace {

// Manifold of A against B; false when the pair has no points.
bool Collide(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB, b2Manifold& m) {
  // Set first because a pair with no branch below, such as a circle against a polygon, must count
  // as having no points.
  m.pointCount = 0;
  const bool circleA = a.m_type == b2Shape::e_circle, circleB = b.m_type == b2Shape::e_circle;
  const bool polyA = a.m_type == b2Shape::e_polygon, polyB = b.m_type == b2Shape::e_polygon;
  if (circleA && circleB)
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(&a), xfA, static_cast<const b2CircleShape*>(&b), xfB);
  else if (polyA && circleB)
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&a), xfA, static_cast<const b2CircleShape*>(&b),
                              xfB);
  else if (polyA && polyB)
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(&a), xfA, static_cast<const b2PolygonShape*>(&b), xfB);
  return m.pointCount > 0;
}

}  // namespace

int ContactPoints(const b2Body& self, const b2Body& other, Vector2 points[2], Vector2& normal) {
  for (const b2Fixture* fs = self.GetFixtureList(); fs; fs = fs->GetNext()) {
    for (const b2Fixture* fo = other.GetFixtureList(); fo; fo = fo->GetNext()) {
      const b2Shape& s = *fs->GetShape();
      const b2Shape& o = *fo->GetShape();
      b2Manifold m;
      // Box2D's manifolds want the polygon first; the normal then runs from the first to the second.
      const bool selfFirst = !(s.m_type == b2Shape::e_circle && o.m_type == b2Shape::e_polygon);
      const bool ok = selfFirst ? Collide(s, self.GetTransform(), o, other.GetTransform(), m)
                                : Collide(o, other.GetTransform(), s, self.GetTransform(), m);
      // The first pair with points decides and later pairs are not looked at, so two entries in
      // points are enough.
      if (!ok) continue;
      b2WorldManifold wm;
      if (selfFirst)
        wm.Initialize(&m, self.GetTransform(), s.m_radius, other.GetTransform(), o.m_radius);
      else
        wm.Initialize(&m, other.GetTransform(), o.m_radius, self.GetTransform(), s.m_radius);
      // Two circles keep self first, so the normal is negated; a circle self against a polygon was
      // swapped and already has the right direction.
      const b2Vec2 n = selfFirst ? -wm.normal : wm.normal;  // from other towards self
      normal = Vector2(n.x, n.y);
      for (int i = 0; i < m.pointCount; ++i) points[i] = Vector2(wm.points[i].x, wm.points[i].y);
      return m.pointCount;
    }
  }
  // Here points and normal are left as the caller set them.
  return 0;
}

}  // namespace platform::physics_detail
