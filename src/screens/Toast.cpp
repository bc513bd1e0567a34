#include "screens/Toast.h"

#include "board/Timer.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
constexpr float kFadeInSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.4f;  // well within the second before the children go off
}  // namespace

void Toast::Awake() {
  instance = this;
  SetEnabled(false);
}

const platform::OperationTable* Toast::Operations() const {
  static const platform::OperationTable table{platform::OperationTable::Op("Hide", &Toast::Hide),
                                              platform::OperationTable::Op("CompleteHiding", &Toast::CompleteHiding)};
  return &table;
}

void Toast::ShowMessage(std::string message, float seconds) {
  platform::Debug::Log("Toast: " + message);
  queue.emplace_back(std::move(message), seconds);
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  if (queue.empty() || isShowing) return;
  AToast next = queue.front();
  queue.pop_front();
  Show(next);
}

void Toast::Show(const AToast& aToast) {
  current_ = aToast;
  SetMessage(aToast.msg);
  SetEnabled(true);
  FadeTo(1.0f, kFadeInSeconds);
  Invoke("Hide", aToast.time);
  isShowing = true;
}

void Toast::SetMessage(const std::string& msg) {
  platform::Text* label = messageTransform ? messageTransform->GetComponent<platform::Text>() : nullptr;
  if (label) label->SetText(msg);
  // The label lays the new text out first; the background is fitted a frame later.
  platform::Ref<Toast> self(this);
  Timer::Schedule(this, 0, [self] {
    if (!self || !self->backgroundTransform || !self->messageTransform) return;
    if (platform::Engine::Current().gameWorkOnly()) return;  // measuring needs the font
    auto* text = self->messageTransform->GetComponent<platform::Text>();
    if (!text) return;
    platform::Vector2 size = self->backgroundTransform->sizeDelta();
    self->backgroundTransform->SetSizeDelta({text->preferredWidth() + 30.0f, size.y});
  });
}

void Toast::Hide() {
  FadeTo(0.0f, kFadeOutSeconds);
  Invoke("CompleteHiding", 1.0f);
}

void Toast::CompleteHiding() {
  SetEnabled(false);
  isShowing = false;
  ShowOldestToast();
}

void Toast::SetEnabled(bool enabled) {
  for (platform::Transform* child : transform()->children()) child->gameObject()->SetActive(enabled);
}

void Toast::FadeTo(float alpha, float seconds) {
  platform::Ref<platform::CanvasGroup> group = fade;
  if (!group) return;
  platform::Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                               [group](float a) {
                                 if (group) group->alpha = a;
                               },
                               alpha, seconds)
      .SetUpdate(true);
}
