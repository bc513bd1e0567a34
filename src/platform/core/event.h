#pragma once
// Event<Args...>: a multicast handler list. Handlers are subscribed by identity (object + member
// function) so the same pair can be unsubscribed later; like the delegates the game was designed
// around, subscribing the same pair twice calls it twice. Handlers on engine objects that have been
// destroyed are skipped. Handlers added while the event is being raised wait for the next raise.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/recycling_pool.h"

namespace platform {

template <class... Args>
class Event {
 public:
  Event() = default;
  // Subscriptions are run-time state: a copied component (a template copy) starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    HandlerPtr h = NewHandler();
    h->owner = target;
    h->key = KeyOf(method);
    h->hasKey = true;
    if constexpr (std::is_base_of_v<Object, T>) h->objectId = target->id();
    h->call = &CallMember<T>;
    handlers_.push_back(std::move(h));
  }
  // A free-standing handler keyed by an owner pointer (unsubscribe with the same owner).
  void Subscribe(const void* owner, std::function<void(Args...)> fn) {
    HandlerPtr h = NewHandler();
    h->owner = owner;
    h->fn = std::move(fn);
    handlers_.push_back(std::move(h));
  }
  // Removes the most recent matching subscription, as delegate removal does.
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Key k = KeyOf(method);
    for (size_t i = handlers_.size(); i-- > 0;) {
      Handler& h = *handlers_[i];
      if (h.alive && h.owner == target && h.hasKey && h.key == k) {
        Remove(i);
        return;
      }
    }
  }
  // Removes every subscription of an owner.
  void Unsubscribe(const void* owner) {
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i]->alive && handlers_[i]->owner == owner) Remove(i);
  }
  template <class T>
  bool IsSubscribed(T* target, void (T::*method)(Args...)) const {
    Key k = KeyOf(method);
    for (const auto& p : handlers_)
      if (const Handler& h = *p; h.alive && h.owner == target && h.hasKey && h.key == k) return true;
    return false;
  }
  bool HasSubscribers() const {
    for (const auto& h : handlers_)
      if (h->alive && Live(*h)) return true;
    return false;
  }
  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& h : handlers_) n += (h->alive && Live(*h)) ? 1 : 0;
    return n;
  }
  void Clear() {
    if (raising_ > 0) {
      for (auto& h : handlers_) h->alive = false;
      dirty_ = true;
    } else {
      handlers_.clear();
    }
  }

  void Invoke(Args... args) {
    size_t n = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < n; ++i) {
      // Handlers live on the heap, so one that subscribes (and grows the list) stays valid.
      Handler* h = handlers_[i].get();
      if (!h->alive || !Live(*h)) continue;
      if (h->call) h->call(*h, args...);
      else h->fn(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* owner = nullptr;
    Key key{};
    bool hasKey = false;
    bool alive = true;
    ObjectId objectId;  // set when the owner is an engine object
    // A member handler calls through `call` (owner and key say whom and what); a free-standing
    // one through `fn`.
    void (*call)(const Handler&, Args...) = nullptr;
    std::function<void(Args...)> fn;
  };
  // Handlers and the list come from the recycling pool: objects made and dropped all through
  // play (bricks, balls) subscribe and unsubscribe without touching the heap once play is warm.
  struct FreeHandler {
    void operator()(Handler* h) const noexcept {
      h->~Handler();
      recycling::Free(h, sizeof(Handler));
    }
  };
  using HandlerPtr = std::unique_ptr<Handler, FreeHandler>;
  static HandlerPtr NewHandler() { return HandlerPtr(new (recycling::Allocate(sizeof(Handler))) Handler()); }
  template <class T>
  static void CallMember(const Handler& h, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, h.key.data(), sizeof method);
    (static_cast<T*>(const_cast<void*>(h.owner))->*method)(args...);
  }

  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  static bool Live(const Handler& h) { return !h.objectId || ObjectTable::Lookup(h.objectId) != nullptr; }
  void Remove(size_t i) {
    if (raising_ > 0) {
      handlers_[i]->alive = false;
      dirty_ = true;
    } else {
      handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  void Compact() {
    std::erase_if(handlers_, [](const HandlerPtr& h) { return !h->alive; });
    dirty_ = false;
  }

  std::vector<HandlerPtr, recycling::Allocator<HandlerPtr>> handlers_;
  int raising_ = 0;
  bool dirty_ = false;
};

using Action = Event<>;

}  // namespace platform
