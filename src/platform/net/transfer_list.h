#pragma once
// What the HTTP backends share: the transfers in flight, each tied to its request, and the one
// rule for what a transfer's end means to the request. Each backend keeps its own per-transfer
// state (a curl handle, a fetch) in T, which has a `request` field.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace platform {

// How a transfer ended, as the backend saw it.
struct TransferEnd {
  bool tooLarge = false;  // the body passed the request's limit
  bool answered = true;   // false: no answer at all (refused, timed out, bad address)
  long status = 0;        // the HTTP status, 0 without an answer
  std::string why;        // for the log when there was no answer
};

// Sets the request's result, code and error from how its transfer ended; the body the backend
// put in request.text stays only on success.
void FinishRequest(HttpRequest& request, const TransferEnd& end);

template <typename T>
class TransferList {
 public:
  T& Add(const HttpRequestPtr& request) {
    auto t = std::make_unique<T>();
    t->request = request;
    items_.push_back(std::move(t));
    return *items_.back();
  }
  // Drops the transfer of `request`, after `release` has let go of what it holds; false if none.
  template <typename Release>
  bool Remove(const HttpRequestPtr& request, Release release) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const std::unique_ptr<T>& t) { return t->request == request; });
    if (it == items_.end()) return false;
    release(**it);
    items_.erase(it);
    return true;
  }
  // Drops every transfer `done` says has ended, after `release`.
  template <typename Done, typename Release>
  void RemoveIf(Done done, Release release) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](std::unique_ptr<T>& t) {
                                  if (!done(*t)) return false;
                                  release(*t);
                                  return true;
                                }),
                 items_.end());
  }
  template <typename F>
  void ForEach(F f) {
    for (auto& t : items_) f(*t);
  }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace platform
