// The toast: a pill on its own canvas over every screen and every service sheet, that never takes
// a press and moves clear of the buttons under it.
#include "app/scene/ToastPlacement.h"
#include "platform/render/screen.h"
#include "screens/Toast.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

void BuildToast(ScreenBuild&) {
  // Above the game's screens (10) and the providers' ads and sheets (900, 1000).
  GameObject* toastRoot = GameObject::Create("Toast");
  toastRoot->AddComponent<Canvas>()->sortingOrder = 2000;
  toastRoot->AddComponent<CanvasScaler>();
  toastRoot->AddComponent<RectTransform>();
  toastRoot->GetComponent<Canvas>()->PlaceOverScreen(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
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
  toast->maxWidth = 680;
  toastRoot->AddComponent<ToastPlacement>()->pill = bg;
}

}  // namespace volleyra_app
