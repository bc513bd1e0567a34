/*
 * Finds where a ray first meets a convex polygon or a circle and reports the fraction along the
 * input segment and the world normal. Both tests settle the case of an origin inside the shape
 * separately from the ordinary crossing. `hit` is written just before returning true, so a miss
 * leaves it as it was.
 */
#include "platform/physics/shape_ray.h"

#include <cfloat>
#include <cmath>

namespace platform::physics_detail {

bool RayCastPolygon(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& input, bool reportInside,
                    ShapeRayHit& hit) {
  // Work in the shape's frame.
  const b2Vec2 p1 = b2MulT(xf.q, input.p1 - xf.p);
  // Rotation and translation keep lengths, so a fraction found in this frame holds in world space
  // too.
  const b2Vec2 p2 = b2MulT(xf.q, input.p2 - xf.p);
  const b2Vec2 d = p2 - p1;

  float lower = 0.0f, upper = input.maxFraction;
  int entering = -1;
  bool clipped = false;
  // Nearest face, in case the origin turns out to be inside: separations are <= 0 there.
  int nearest = 0;
  // The separations are negative inside, so the largest one belongs to the nearest face.
  float nearestSeparation = -FLT_MAX;
  bool inside = true;

  for (int i = 0; i < shape.m_count; ++i) {
    const b2Vec2& n = shape.m_normals[i];
    // numerator > 0: origin behind face i (inside its half plane); < 0: in front.
    const float numerator = b2Dot(n, shape.m_vertices[i] - p1);
    const float denominator = b2Dot(n, d);
    if (numerator < 0.0f) inside = false;
    if (-numerator > nearestSeparation) {
      nearestSeparation = -numerator;
      nearest = i;
    }
    if (clipped) continue;
    if (denominator == 0.0f) {
      if (numerator < 0.0f) clipped = true;  // parallel and outside this face
    } else if (denominator < 0.0f && numerator < lower * denominator) {
      // Dividing by the negative denominator turns the comparison round. For a face at x = 1 and a
      // ray from x = 3 to x = -1, numerator is -2 and denominator -4, so lower becomes 0.5.
      lower = numerator / denominator;  // entering through face i
      entering = i;
    } else if (denominator > 0.0f && numerator < upper * denominator) {
      upper = numerator / denominator;
    }
    if (upper < lower) clipped = true;
  }

  if (inside) {
    if (!reportInside) return false;
    const b2Vec2& n = shape.m_normals[nearest];
    if (b2Dot(n, d) >= 0.0f) return false;  // leaving through the nearest face
    hit.fraction = 0.0f;
    hit.normal = b2Mul(xf.q, n);
    return true;
  }
  if (clipped || entering < 0) return false;
  hit.fraction = lower;
  hit.normal = b2Mul(xf.q, shape.m_normals[entering]);
  return true;
}

bool RayCastCircle(const b2CircleShape& shape, const b2Transform& xf, const b2RayCastInput& input, bool reportInside,
                   ShapeRayHit& hit) {
  const b2Vec2 center = xf.p + b2Mul(xf.q, shape.m_p);
  const b2Vec2 s = input.p1 - center;
  const float rr = shape.m_radius * shape.m_radius;
  const float b = b2Dot(s, s) - rr;
  const b2Vec2 r = input.p2 - input.p1;

  if (b <= 0.0f) {  // origin inside or on the circle
    if (!reportInside) return false;
    const float len = s.Length();
    // At the centre no direction is nearest, so the normal points back along the ray.
    b2Vec2 n = len > FLT_EPSILON ? (1.0f / len) * s : -r;
    if (len <= FLT_EPSILON) n.Normalize();
    if (b2Dot(n, r) >= 0.0f) return false;
    hit.fraction = 0.0f;
    hit.normal = n;
    return true;
  }

  const float c = b2Dot(s, r);
  const float lengthSq = b2Dot(r, r);
  const float sigma = c * c - lengthSq * b;
  if (sigma < 0.0f || lengthSq < FLT_EPSILON) return false;
  // This is the nearer root, still multiplied by lengthSq. Radius 1 at the origin and a ray from x
  // = 3 to x = -1 give c = -12, sigma = 16 and a = 8, hence 8 / 16 = 0.5.
  float a = -(c + std::sqrt(sigma));
  if (0.0f <= a && a <= input.maxFraction * lengthSq) {
    a /= lengthSq;
    hit.fraction = a;
    hit.normal = s + a * r;
    hit.normal.Normalize();
    return true;
  }
  return false;
}

}  // namespace platform::physics_detail
