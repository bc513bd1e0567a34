#pragma once
// Ref<T>: a weak handle to a game object or component. It reads null once its target is
// destroyed, so "is it still there?" is just `if (ref)`.
#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) { Set(target); }  // NOLINT
  Ref(const Ref& other) : id_(Remapped(other.id_)) {}
  Ref& operator=(const Ref& other) {
    id_ = Remapped(other.id_);
    return *this;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {  // NOLINT
    Set(other.get());
  }

  T* get() const {
    Object* o = ObjectTable::Lookup(id_);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  template <class>
  friend class Ref;
  static ObjectId Remapped(ObjectId id) {
    const RefRemap* remap = RefRemap::active();
    return remap ? remap->Map(id) : id;
  }
  void Set(T* target) {
    if (!target) {
      id_ = {};
    } else if constexpr (std::is_base_of_v<Object, T>) {
      id_ = static_cast<const Object*>(target)->id();  // a component may have a field named id
    } else {
      const Object* o = dynamic_cast<const Object*>(target);
      id_ = o ? o->id() : ObjectId{};
    }
  }
  ObjectId id_;
};

}  // namespace platform
