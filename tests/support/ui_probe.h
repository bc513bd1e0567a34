#pragma once
// Finding what a player sees: a button by its caption, a label by its text, and where on the
// screen to press it. Layout runs before drawing, so a test steps a frame after building a panel.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace testsupport {

template <class Fn>
void ForEachActiveRoot(Fn fn) {
  for (const auto& go : platform::Engine::Current().scene().objects())
    if (!go->transform()->parent() && go->activeInHierarchy()) fn(go.get());
}

// The first active button under `root` (or anywhere, when null) whose caption is `caption`.
inline platform::Button* FindButton(const std::string& caption, const platform::GameObject* root = nullptr) {
  auto search = [&](const platform::GameObject* r) -> platform::Button* {
    for (platform::Button* b : r->GetComponentsInChildren<platform::Button>())
      for (platform::Text* t : b->gameObject()->GetComponentsInChildren<platform::Text>())
        if (t->text() == caption) return b;
    return nullptr;
  };
  if (root) return search(root);
  platform::Button* found = nullptr;
  ForEachActiveRoot([&](const platform::GameObject* go) {
    if (!found) found = search(go);
  });
  return found;
}

// Whether an active label anywhere reads `text`.
inline bool ShowsText(const std::string& text) {
  bool shown = false;
  ForEachActiveRoot([&](const platform::GameObject* go) {
    for (platform::Text* t : go->GetComponentsInChildren<platform::Text>()) shown = shown || t->text() == text;
  });
  return shown;
}

inline platform::Vector2 ScreenCenter(const platform::Component& c) {
  platform::RectTransform* rt = platform::RectTransform::Of(c);
  rt->SyncHierarchy();
  return rt->worldRect().center();
}

}  // namespace testsupport
