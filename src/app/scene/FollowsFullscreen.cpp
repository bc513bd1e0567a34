/*
 * Rewrites the label from the text callback, only when its words differ.
 */
#include "app/scene/FollowsFullscreen.h"

namespace volleyra_app {

void FollowsFullscreen::LateUpdate() {
  platform::Text* t = label.get();
  if (!t || !text) return;
  const std::string now = text();
  if (t->text() != now) t->SetText(now);
}

}  // namespace volleyra_app
