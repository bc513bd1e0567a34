/*
 * Finds the mesh that a renderer draws, computes its world-space box, and builds objects ready to
 * be drawn. Drawing and bounds both go through mesh(), which also builds a deferred mesh, so
 * asking for the bounds has the same effect as a first draw. Both creation functions share Equip
 * and differ only in where the object is made.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

namespace platform {

Mesh* MeshRenderer::mesh() const {
  MeshFilter* f = filter_.get();
  // The cached filter is trusted only while it still sits on this object; otherwise it is looked
  // up again.
  if (!f || f->gameObject() != gameObject()) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  Mesh* m = f ? f->mesh.get() : nullptr;
  if (m) m->Realize();  // a mesh made on its first draw
  return m;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  const Transform* t = transform();
  if (!m || !t) return {};
  Matrix4x4 w = t->localToWorldMatrix();
  const Bounds& b = m->bounds();
  Vector3 c = w.MultiplyPoint3x4(b.center);
  Vector3 e;
  for (int r = 0; r < 3; ++r) {
    float sum = 0;
    // Absolute matrix entries give the largest reach along each world axis: a unit cube turned 45
    // degrees about z has x extent 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
    for (int k = 0; k < 3; ++k) sum += std::fabs(w(r, k)) * (k == 0 ? b.extents.x : k == 1 ? b.extents.y : b.extents.z);
    (r == 0 ? e.x : r == 1 ? e.y : e.z) = sum;
  }
  return {c, e};
}

static std::string PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::Disc: return "Disc";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cone: return "Cone";
    case PrimitiveType::TriangularPrism: return "Prism";
    case PrimitiveType::RightTrianglePrism: return "Triangle";
  }
  return "Primitive";
}

static void Equip(GameObject* go, PrimitiveType type, MaterialPtr material) {
  go->AddComponent<MeshFilter>(Mesh::Primitive(type));
  go->AddComponent<MeshRenderer>(material ? std::move(material) : Material::Create());
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, MaterialPtr material) {
  GameObject* go = GameObject::Create(name.empty() ? PrimitiveName(type) : std::move(name), parent);
  Equip(go, type, std::move(material));
  return go;
}

GameObject* CreatePrimitiveTemplate(PrimitiveType type, std::string name, MaterialPtr material) {
  GameObject* go = Engine::Current().scene().CreateTemplate(name.empty() ? PrimitiveName(type) : std::move(name));
  Equip(go, type, std::move(material));
  return go;
}

}  // namespace platform
