/*
 * Shows text messages one at a time. ShowMessage appends to the queue and ShowOldestToast takes
 * the front entry only while isShowing is false. Show then fills the label, fades the panel in and
 * starts a timed wait for Hide, which fades it out and hands over to CompleteHiding, which clears
 * the flag and pulls the next message. The whole chain depends on that flag being set in Show and
 * cleared in CompleteHiding.
 */
#include "screens/Toast.h"

#include <algorithm>

#include "board/Timer.h"
#include "platform/render/font.h"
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
  // Copied, not referenced: pop_front destroys the queue's own entry before Show reads it.
  AToast next = queue.front();
  queue.pop_front();
  Show(next);
}

void Toast::Show(const AToast& aToast) {
  current_ = aToast;
  SetMessage(aToast.msg);
  SetEnabled(true);
  FadeTo(1.0f, kFadeInSeconds);
  StartCoroutine(After(aToast.time, &Toast::Hide));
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
    // Taken before the first resize and then kept, so a tall message does not raise the starting
    // height of the next one.
    if (self->baseHeight_ <= 0) self->baseHeight_ = size.y;
    float width = text->preferredWidth() + 30.0f;
    float height = self->baseHeight_;
    if (self->maxWidth > 0 && width > self->maxWidth) {
      // Wrapped at the capped width, the panel grows by the extra lines.
      width = self->maxWidth;
      // The 30 added to the measured width is taken off again: with maxWidth 600 the text wraps at
      // 570.
      const auto lines = platform::Text::WrapLines(text->text(), text->fontSize, text->fontStyle, width - 30.0f);
      const float lineHeight = platform::Font::Get(text->fontStyle).LineHeight(text->fontSize);
      // The base height already holds one line, so three lines of height 20 on a base of 60 give
      // 100. The size check keeps an empty result from wrapping the unsigned subtraction round.
      height += static_cast<float>(lines.size() > 1 ? lines.size() - 1 : 0) * lineHeight;
    }
    self->backgroundTransform->SetSizeDelta({width, height});
  });
}

void Toast::Hide() {
  FadeTo(0.0f, kFadeOutSeconds);
  // A message given 2 seconds thus holds the queue for about 3.
  StartCoroutine(After(1.0f, &Toast::CompleteHiding));
}

platform::Routine Toast::After(float seconds, void (Toast::*step)()) {
  // Real time: a message shown during a pause (game time stopped) still leaves on time.
  co_await platform::WaitForSecondsRealtime(seconds);
  (this->*step)();
}

void Toast::CompleteHiding() {
  SetEnabled(false);
  // Must be cleared before the next call, which returns at once while it is set and would leave
  // the queue waiting.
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
