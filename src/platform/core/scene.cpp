/*
 * Keeps every object of the scene in one owning array and builds, copies and tears down
 * hierarchies in it. Creation and copying both hand objects to Adopt, link transforms with
 * AttachChildRaw and run activation only once the links are in place. Teardown deactivates first,
 * then destroys children, then the object's components, and frees the object last through Remove.
 * Copying and destruction can be re-entered from component callbacks, so their working lists come
 * from per-thread, per-depth scratch slots.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scratch_stack.h"

namespace platform {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  // sceneIndex_ must equal the object's slot in objects_, because Remove finds the object by it
  // without searching.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void Scene::Remove(GameObject* object) {
  size_t i = object->sceneIndex_;
  if (i >= objects_.size() || objects_[i].get() != object) return;
  // Ownership is taken out first, so the object dies only at the end, when objects_ is consistent
  // again. Removing B from {A, B, C, D} moves D into slot 1, gives it sceneIndex_ 1 and shrinks
  // the array to 3, so slot order is not creation order.
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  owned.reset();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  // A child made under a template's transform is not live either.
  bool live = parent ? parent->gameObject()->live_ : true;
  GameObject* g = Adopt(std::make_unique<GameObject>(GameObject::PrivateTag{}, this, std::move(name), live));
  if (parent) parent->AttachChildRaw(g->transform());
  if (g->activeInHierarchy()) g->PropagateActivation(true);
  return g;
}

GameObject* Scene::CreateTemplate(std::string name) {
  return Adopt(std::make_unique<GameObject>(GameObject::PrivateTag{}, this, std::move(name), false));
}

namespace {
thread_local ScratchLists<Transform*> destroyChildren;

// What one copy works with. A copy made while another is being made (from a component's copy or
// its OnEnable) takes the next depth's.
struct CopyLists {
  std::vector<std::pair<const GameObject*, int>> nodes;  // the original's hierarchy, parents first
  std::vector<ObjectId> objectIds, componentIds;
  std::vector<size_t> firstComponent;
  std::vector<GameObject*> copies;
  void clear() {
    nodes.clear();
    objectIds.clear();
    componentIds.clear();
    firstComponent.clear();
    copies.clear();
  }
};
thread_local ScratchStack<CopyLists> copyLists;

// Parents come before their children and siblings keep their order. A root with children A and B,
// where A has a child A1, gives (root, -1), (A, 0), (A1, 1), (B, 0).
void CollectHierarchy(const GameObject& g, int parentIndex, std::vector<std::pair<const GameObject*, int>>& out) {
  int self = static_cast<int>(out.size());
  out.emplace_back(&g, parentIndex);
  for (size_t i = 0; i < g.childObjectCount(); ++i) CollectHierarchy(*g.childObject(i), self, out);
}
}  // namespace

GameObject* Scene::Instantiate(const GameObject& original, const Placement& placement, RefRemap* remapOut) {
  ScratchStack<CopyLists>::Level level(copyLists);
  CopyLists& lists = level.slot();
  auto& nodes = lists.nodes;
  CollectHierarchy(original, -1, nodes);

  // Reserve every id first so that references inside the copy can point at copies not yet made.
  RefRemap localRemap;
  RefRemap& remap = remapOut ? *remapOut : localRemap;
  auto& objectIds = lists.objectIds;
  auto& componentIds = lists.componentIds;  // every node's, one after another
  auto& firstComponent = lists.firstComponent;
  objectIds.resize(nodes.size());
  componentIds.clear();
  firstComponent.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    objectIds[i] = ObjectTable::Reserve();
    remap.Add(nodes[i].first->id(), objectIds[i]);
    // With 2 components on node 0 and 3 on node 1, this holds {0, 2}, and component 1 of node 1
    // has its id at 2 + 1 = 3. Destroyed components get an id too, which keeps that arithmetic
    // aligned with src.components().
    firstComponent[i] = componentIds.size();
    for (const auto& c : nodes[i].first->components()) {
      ObjectId id = ObjectTable::Reserve();
      componentIds.push_back(id);
      remap.Add(c->id(), id);
    }
  }

  auto& copies = lists.copies;
  copies.assign(nodes.size(), nullptr);
  {
    RefRemap::Scope scope(&remap);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const GameObject& src = *nodes[i].first;
      GameObject* g =
          Adopt(std::make_unique<GameObject>(GameObject::PrivateTag{}, this, objectIds[i], src));
      copies[i] = g;
      g->components_.reserve(src.components().size());
      for (size_t k = 0; k < src.components().size(); ++k) {
        const Component& sc = *src.components()[k];
        const ObjectId componentId = componentIds[firstComponent[i] + k];
        if (sc.destroyed_) {
          ObjectTable::Release(componentId);
          continue;
        }
        Object::UseReservedIdForNextObject(componentId);
        std::unique_ptr<Component> copy = sc.Clone();
        // Withdraws the id in case Clone made no object, or an unrelated object created later
        // would take it.
        Object::UseReservedIdForNextObject({});
        if (!copy) {
          Debug::LogError("A component of '" + src.name() + "' cannot be copied; the copy goes without it");
          ObjectTable::Release(componentId);
          continue;
        }
        // Component 0 has to be the Transform: the cast is unchecked.
        if (k == 0) g->transform_ = static_cast<Transform*>(copy.get());
        g->Attach(std::move(copy), false);
      }
      if (g->transform_) g->transform_->children_.reserve(src.childObjectCount());
    }
  }

  // Starts at 1 because the root's parent index is -1. Walking in list order also restores each
  // parent's sibling order.
  for (size_t i = 1; i < nodes.size(); ++i)
    copies[static_cast<size_t>(nodes[i].second)]->transform()->AttachChildRaw(copies[i]->transform());

  GameObject* root = copies[0];
  Transform* rt = root->transform();
  Transform* parent = placement.parent;
  Vector3 worldPos = original.transform()->position();
  Quaternion worldRot = original.transform()->rotation();
  if (parent) parent->AttachChildRaw(rt);
  // Given only a position or a rotation, the other comes from the original's world pose. With
  // neither, the copy keeps its local pose unless worldSpace is set. Take an original at local x =
  // 1 under a parent at x = 5, copied under a parent at x = 10, nothing rotated or scaled: it
  // lands at world x = 11, or at 6 with worldSpace.
  if (placement.position || placement.rotation) {
    rt->SetPosition(placement.position.value_or(worldPos));
    rt->SetRotation(placement.rotation.value_or(worldRot));
  } else if (parent && placement.worldSpace) {
    rt->SetPosition(worldPos);
    rt->SetRotation(worldRot);
  }
  // A copy is live unless it was made inside a template.
  root->SetLiveRecursive(parent ? parent->gameObject()->live_ : true);
  // Comes last, so callbacks find the whole copy linked and placed.
  if (root->activeInHierarchy()) root->PropagateActivation(true);
  return root;
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || object->destroying_) return;
  bool wasActive = object->activeInHierarchy();
  // Also makes a second call for this object, say from one of its own callbacks, return at the
  // check above. wasActive has to be read before this.
  object->destroying_ = true;  // from here on the hierarchy reads as inactive
  if (wasActive) object->PropagateActivation(false);
  // OnDestroy may re-parent children: walk a copy.
  ScratchLists<Transform*>::Level level(destroyChildren);
  std::vector<Transform*>& kids = level.slot();
  kids.assign(object->transform()->children().begin(), object->transform()->children().end());
  for (Transform* child : kids) DestroyImmediate(child->gameObject());
  for (auto& c : object->components_) {
    if (c->destroyed_) continue;
    // Set before OnDestroy runs, so that destroying the component again from there does nothing.
    c->destroyed_ = true;
    engine_.RemoveFromLists(c.get());
    engine_.StopRoutines(c.get());
    engine_.CancelInvokes(c.get(), {}, true);
    if (c->awoken_) c->OnDestroy();
  }
  // The parent's child list must let go of this transform before Remove frees it.
  object->transform()->DetachFromParentRaw();
  Remove(object);
}

void Scene::DestroyImmediate(Component* component) {
  if (!component || component->destroyed_) return;
  GameObject* g = component->gameObject();
  // An object cannot lose just its Transform, so the whole object goes.
  if (component == g->transform()) {
    DestroyImmediate(g);
    return;
  }
  if (component->live_) {
    component->live_ = false;
    engine_.Unregister(component);
    component->OnDisable();
  }
  component->destroyed_ = true;
  engine_.RemoveFromLists(component);
  engine_.StopRoutines(component);
  engine_.CancelInvokes(component, {}, true);
  if (component->awoken_) component->OnDestroy();
  auto& list = g->components_;
  // Looked up only now, since the callbacks above could have changed the list and shifted
  // positions.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyAll() {
  // Roots first: each takes its children with it.
  while (!objects_.empty()) {
    // The list is read afresh each round: one root can take many entries with it, and objects
    // created by callbacks are destroyed as well.
    GameObject* g = objects_.back().get();
    while (g->transform()->parent()) g = g->transform()->parent()->gameObject();
    DestroyImmediate(g);
  }
}

GameObject* Scene::Find(std::string_view name) const {
  // The first match in slot order wins, so among objects of the same name the result can change
  // after a removal.
  for (const auto& g : objects_)
    if (g->name() == name && g->activeInHierarchy() && !g->destroying_) return g.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& g : objects_)
    if (g->CompareTag(tag) && g->activeInHierarchy() && !g->destroying_) out.push_back(g.get());
  return out;
}

}  // namespace platform
