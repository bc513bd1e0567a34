#pragma once
// Named operations of a component class: what by-name calls (Invoke) and animation events reach.
// Each class lists its operations once; a table may extend its base class's table.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <map>
#include <variant>

namespace platform {

class Component;

// Animation events may carry one value.
using OperationArg = std::variant<std::monostate, int, float, std::string>;

class OperationTable {
 public:
  using Fn = std::function<void(Component&, const OperationArg&)>;

  struct Entry {
    std::string name;
    Fn fn;
  };

  OperationTable() = default;
  // The base table is held by pointer and must outlive this one. When a name is listed twice,
  // emplace keeps the first entry.
  OperationTable(std::initializer_list<Entry> entries, const OperationTable* base = nullptr) : base_(base) {
    for (const Entry& e : entries) ops_.emplace(e.name, e.fn);
  }

  const Fn* Find(std::string_view name) const {
    auto it = ops_.find(name);
    if (it != ops_.end()) return &it->second;
    return base_ ? base_->Find(name) : nullptr;
  }

  // Adapters from member functions to table entries.
  template <class T>
  static Entry Op(std::string name, void (T::*m)()) {
    // The cast is unchecked: the component passed in must really be a T.
    return {std::move(name), [m](Component& c, const OperationArg&) { (static_cast<T&>(c).*m)(); }};
  }
  template <class T>
  static Entry Op(std::string name, void (T::*m)(int)) {
    return {std::move(name), [m](Component& c, const OperationArg& a) { (static_cast<T&>(c).*m)(AsInt(a)); }};
  }
  template <class T>
  static Entry Op(std::string name, void (T::*m)(float)) {
    return {std::move(name), [m](Component& c, const OperationArg& a) { (static_cast<T&>(c).*m)(AsFloat(a)); }};
  }
  template <class T>
  static Entry Op(std::string name, void (T::*m)(const std::string&)) {
    // Any argument that is not a string reaches the method as an empty string.
    return {std::move(name), [m](Component& c, const OperationArg& a) {
              const std::string* s = std::get_if<std::string>(&a);
              (static_cast<T&>(c).*m)(s ? *s : std::string());
            }};
  }

 private:
  static int AsInt(const OperationArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
  }
  static float AsFloat(const OperationArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
  }
  // Looked up by a view, so an animation event's call makes no string.
  std::map<std::string, Fn, std::less<>> ops_;
  const OperationTable* base_ = nullptr;
};

}  // namespace platform
