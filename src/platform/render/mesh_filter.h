#pragma once
// MeshFilter: the mesh an object shows; its MeshRenderer draws it.
#include "platform/core/engine.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshFilter : public ComponentOf<MeshFilter> {
 public:
  MeshFilter() = default;
  explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
  MeshPtr mesh;
  MeshPtr sharedMesh() const { return mesh; }
};

}  // namespace platform
