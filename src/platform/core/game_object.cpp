/*
 * Builds game objects, switches them on and off, and ties them to the components they own. Whether
 * an object is active is worked out on demand from its own flags and those of its ancestors.
 * SetActive compares that answer before and after changing the flag, and only a real change sends
 * Activate or Deactivate down the branch.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scratch_stack.h"

namespace platform {

GameObject::GameObject(PrivateTag, Scene* scene, std::string name, bool live)
    : scene_(scene), name_(std::make_shared<const std::string>(std::move(name))), live_(live) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  Attach(std::move(t), false);
}

// Copies only the plain fields and shares the name; components_ starts empty and transform_ null.
// With live_ false, activeInHierarchy cannot report true yet.
GameObject::GameObject(PrivateTag, Scene* scene, ObjectId reserved, const GameObject& original)
    : Object(reserved), scene_(scene), name_(original.name_), tag_(original.tag_), layer_(original.layer_),
      activeSelf_(original.activeSelf_), live_(false) {}

// Popping from the back destroys components last to first, so a Transform attached by the
// constructor outlives those added after it.
GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().scene().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().scene().Find(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().scene().FindWithTag(tag);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (!g->activeSelf_ || g->destroying_) return false;
  return live_;
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_ ? transform_->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

size_t GameObject::childObjectCount() const { return transform_->children().size(); }

GameObject* GameObject::childObject(size_t index) const { return transform_->children()[index]->gameObject(); }

bool GameObject::IsGone(const Component* c) { return c->destroyed_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  // Under an inactive parent both answers are false: only the flag changes, and callbacks wait
  // until the parent is switched on.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  transform_->BranchPoseChanged();  // a branch shown again must be placed again
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

namespace {
// Copies for the activation walk, kept from call to call: switching a pooled object on and off
// then touches the heap only the first time.
thread_local ScratchLists<Component*> activationComponents;
thread_local ScratchLists<Transform*> activationChildren;
}  // namespace

void GameObject::PropagateActivation(bool active) {
  // Callbacks may add components or re-parent children: walk copies.
  ScratchLists<Component*>::Level compsLevel(activationComponents);
  std::vector<Component*>& comps = compsLevel.slot();
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    // When a nested SetActive did that, it has already run its own walk; continuing would send
    // outdated callbacks.
    if (active != activeInHierarchy()) return;  // a callback flipped us back
    if (active) {
      c->Activate();
    } else {
      c->Deactivate();
    }
  }
  ScratchLists<Transform*>::Level kidsLevel(activationChildren);
  std::vector<Transform*>& kids = kidsLevel.slot();
  kids.assign(transform_->children().begin(), transform_->children().end());
  for (Transform* child : kids) {
    GameObject* g = child->gameObject();
    // A child whose own flag is off was inactive before and stays so; one moved elsewhere no
    // longer follows this object.
    if (g->activeSelf_ && g->parentObject() == this && !g->destroying_) g->PropagateActivation(active);
  }
}

void GameObject::SetLiveRecursive(bool live) {
  live_ = live;
  for (Transform* child : transform_->children()) child->gameObject()->SetLiveRecursive(live);
}

void GameObject::Attach(std::unique_ptr<Component> c, bool runCallbacks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // Owner and list entry are set first, so code run by Activate can already find the component on
  // its object.
  if (runCallbacks && activeInHierarchy()) raw->Activate();
}

}  // namespace platform
