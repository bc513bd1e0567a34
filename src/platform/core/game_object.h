#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform and
// components. Objects are made by a Scene (or by copying a template), never with `new`.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
class Transform;

// A component as a T, or null. A final class is matched by its exact type: one comparison instead
// of a cast's search through the class tree, and asked for all the time (buttons, rectangles).
template <class T, class C>
T* ComponentAs(C* c) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // A new active object in the current engine's scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // First active live object with this name, or null.
  static GameObject* Find(std::string_view name);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return *name_; }
  void SetName(std::string name) { name_ = std::make_shared<const std::string>(std::move(name)); }
  // Copies share their original's name; a name given out again and again (a board cell's) can be
  // made once and shared the same way.
  using SharedName = std::shared_ptr<const std::string>;
  void SetName(SharedName name) {
    if (name) name_ = std::move(name);
  }
  const SharedName& sharedName() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Templates live outside the scene: they are never updated and are only copied.
  bool isTemplate() const { return !live_; }
  // True once Destroy() queued it (it stays until the end of the frame) or while it is being destroyed.
  bool isDestroying() const { return destroying_ || destroyQueued_; }
  Scene* scene() const { return scene_; }
  Transform* transform() const { return transform_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c), true);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !IsGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Into a list the caller keeps, so a check made every frame takes nothing from the heap.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren(out, includeInactive, false);
  }
  template <class T>
  T* GetComponentInParent() const;

  // Its blocks come from the recycling pool like the objects themselves.
  using ComponentList = std::vector<std::unique_ptr<Component>, recycling::Allocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }
  GameObject* parentObject() const;
  size_t childObjectCount() const;
  GameObject* childObject(size_t index) const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Engine;
  struct PrivateTag {};

 public:
  GameObject(PrivateTag, Scene* scene, std::string name, bool live);
  GameObject(PrivateTag, Scene* scene, ObjectId reserved, const GameObject& original);

 private:
  static bool IsGone(const Component* c);
  void Attach(std::unique_ptr<Component> c, bool runCallbacks);
  void PropagateActivation(bool active);
  void SetLiveRecursive(bool live);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Scene* scene_ = nullptr;
  SharedName name_;  // never null
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool live_ = true;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  size_t sceneIndex_ = 0;
  Transform* transform_ = nullptr;
  ComponentList components_;
};

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = ComponentAs<T>(c.get()); t && !IsGone(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (size_t i = 0, n = childObjectCount(); i < n; ++i) {
    childObject(i)->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace platform

#include "platform/core/transform.h"
