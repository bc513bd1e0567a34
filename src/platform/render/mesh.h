#pragma once
// Mesh data: positions, normals, texture coordinates, optional vertex colours and triangles, with
// optional sub-meshes (one material each). Pure data; the backend uploads it on first draw and again when `revision` changes.
// Primitives are unit-sized and centred on the origin, in the x-y plane where flat, facing -z
// (towards a camera that looks down +z).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class PrimitiveType {
  Cube,                // 1 x 1 x 1
  Quad,                // 1 x 1
  Disc,                // diameter 1
  Sphere,              // diameter 1
  Cylinder,            // diameter 1, height 1 along y
  Cone,                // base diameter 1 at y = -0.5, tip at y = +0.5
  TriangularPrism,     // equilateral triangle (side 1, pointing up +y), depth 1
  RightTrianglePrism,  // right angle at (-0.5, -0.5), legs along +x and +y, depth 1
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

class Mesh {
 public:
  Mesh();
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  // Optional; each multiplies the material's base colour (white where missing), so one mesh can
  // carry several tones and still draw as one batch.
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;
  struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };
  // Empty means one sub-mesh with every triangle.
  std::vector<SubMesh> subMeshes;
  // The triangles enclose a solid and are wound to face out (counter-clockwise seen from outside,
  // the cross product of their edges pointing out): the renderer skips the faces turned away.
  bool closed = false;

  // Call after editing the arrays.
  void MarkChanged();
  // The same for a mesh rebuilt every frame whose extent the caller knows: no pass over the vertices.
  void MarkChanged(const Bounds& bounds);
  void RecalculateNormals();  // flat per-triangle normals averaged at shared vertices
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int i) const;
  uint32_t uid() const { return uid_; }
  uint32_t revision() const { return revision_; }

  // A fresh mesh of the given kind; `segments` sets the roundness of discs, spheres, cylinders, cones.
  static std::shared_ptr<Mesh> Create(PrimitiveType type, int segments = 24);
  // One shared mesh per kind, for everything that does not edit its mesh.
  static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
  // A mesh that takes what `make` builds the first time it is drawn (MeshRenderer::mesh() makes
  // it): a headless run never draws, so it never spends the time on meshes nobody sees.
  static std::shared_ptr<Mesh> Deferred(std::function<std::shared_ptr<Mesh>()> make);
  // Makes a deferred mesh now; nothing for any other.
  void Realize();
  bool realized() const { return !make_; }

 private:
  Bounds bounds_;
  std::function<std::shared_ptr<Mesh>()> make_;
  uint32_t uid_;
  uint32_t revision_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
