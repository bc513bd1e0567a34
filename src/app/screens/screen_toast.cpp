// The toast: a pill near the bottom, over everything, that never takes a press.
#include "screens/Toast.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

void BuildToast(ScreenBuild& b) {
  GameObject* toastRoot = FullScreen("Toast", b.canvas)->gameObject();
  RectTransform* bg = Rect("Toast Background", toastRoot, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 220}, {420, 70});
  auto* bgImage = bg->gameObject()->AddComponent<Image>();
  bgImage->color = {0.05f, 0.06f, 0.09f, 0.92f};
  bgImage->cornerRadius = 35;
  bgImage->raycastTarget = false;
  auto* group = bg->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  Text* message = Label(bg->gameObject(), "", 28, TextAnchor::MiddleCenter, UiStyle::text);
  auto* toast = toastRoot->AddComponent<Toast>();
  toast->backgroundTransform = bg;
  toast->messageTransform = RectTransform::Of(message->gameObject());
  toast->fade = group;
}

}  // namespace volleyra_app
