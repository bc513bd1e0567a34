#pragma once
// Scene: owns every GameObject, live ones and templates. Templates are kept outside the live
// scene; copying one deep-copies its hierarchy and components, and Refs that point inside the
// template are redirected to the copy.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace platform {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // An object (and, through parenting, a hierarchy) that is never updated, only copied.
  GameObject* CreateTemplate(std::string name);

  struct Placement {
    std::optional<Vector3> position;     // world
    std::optional<Quaternion> rotation;  // world
    Transform* parent = nullptr;
    bool worldSpace = false;  // with a parent and no position: keep the original's world pose
  };
  // Copies `original` (a template or a live object). `remapOut`, if given, receives the
  // original-to-copy id map (to find the copy of a given component).
  GameObject* Instantiate(const GameObject& original, const Placement& placement, RefRemap* remapOut = nullptr);

  // Removes now: OnDisable (if active), OnDestroy, then the object and its children are gone.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  void DestroyAll();

  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  Engine& engine() const { return engine_; }

 private:
  friend class GameObject;
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Remove(GameObject* object);

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace platform
