/*
 * Runs a house ad's clock and its cartoon. Update adds up real time, redraws the pose from the
 * total and, until the duration is reached, refreshes the countdown and bar. The first frame at or
 * past the duration switches the card to its final state and calls the listener. The parts are
 * optional references, checked before use, so an interstitial can leave the monster out.
 */
#include "platform/services/house_ad_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/service_ui.h"
#include "platform/ui/ui.h"

namespace platform {

void HouseAdCard::Start() {
  // A rewarded card keeps its button from the start, since it can be skipped.
  if (auto* b = closeButton.get(); b && !rewarded) b->gameObject()->SetActive(false);
  Animate(0);
}

void HouseAdCard::Update() {
  // Real seconds: a paused game does not stop the video.
  elapsed_ += Time::unscaledDeltaTime();
  // The pose depends only on the total time, so uneven frames cannot make it drift.
  Animate(elapsed_);
  // Once ended_ is set this branch always returns, which keeps the ending below to a single run.
  if (ended_ || elapsed_ < duration) {
    if (rewarded && !ended_) {
      if (auto* t = countdown.get()) {
        // Rounded up: with 5 seconds to watch and 3.2 gone, 1.8 shows as 2.
        int left = static_cast<int>(std::ceil(duration - elapsed_));
        std::string text = service_ui::Say("Reward in {0}");
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(std::max(1, left)));
        if (t->text() != text) t->SetText(text);
      }
      if (auto* p = progress.get()) p->fillAmount = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    }
    return;
  }
  ended_ = true;
  if (rewarded) {
    if (auto* t = countdown.get()) t->SetText(service_ui::Say("Reward earned!"));
    if (auto* p = progress.get()) p->fillAmount = 1;
    if (auto* c = closeCaption.get()) c->SetText(service_ui::Say("Collect"));
    if (auto* b = closeButton.get())
      if (auto* img = b->GetComponent<Image>()) img->color = UiStyle::positive;
  } else if (auto* b = closeButton.get()) {
    b->gameObject()->SetActive(true);
  }
  // Comes last, so the listener finds the card already in its final state.
  if (onCountdownEnded) onCountdownEnded();
}

void HouseAdCard::Animate(float t) {
  if (!body) return;
  // A hop with a squash on landing, eyes that look around and blink, coins that float up.
  float hop = std::abs(std::sin(t * 3.2f));
  // On the ground hop is 0 and squash 1.12: the body is 336 wide and about 268 high, which keeps
  // its area.
  float squash = 1 + 0.12f * (1 - hop) * (1 - hop);
  body->SetAnchoredPosition({0, 40 + 90 * hop});
  body->SetSizeDelta({300 * squash, 300 / squash});
  if (auto* s = shadow.get()) s->SetSizeDelta({260 - 90 * hop, 44 - 14 * hop});
  if (auto* img = bodyImage.get()) {
    float h = 0.5f + 0.5f * std::sin(t * 0.9f);
    img->color = Color{0.55f + 0.35f * h, 0.25f + 0.2f * (1 - h), 0.75f - 0.4f * h, 1};
  }
  // Eyes shut for the last 0.15 seconds of every 2.6.
  bool blink = std::fmod(t, 2.6f) > 2.45f;
  for (auto* eye : {leftEye.get(), rightEye.get()})
    if (eye) eye->SetSizeDelta({74, blink ? 8.0f : 84.0f});
  Vector2 look{14 * std::cos(t * 1.7f), 10 * std::sin(t * 2.3f)};
  for (auto* pupil : {leftPupil.get(), rightPupil.get()})
    if (pupil) {
      pupil->SetAnchoredPosition(look);
      pupil->gameObject()->SetActive(!blink);
    }
  for (int i = 0; i < 4; ++i)
    if (auto* c = coins[i].get()) {
      // The coins run a quarter of a cycle apart; each climbs 620 units in about 2.2 seconds, then
      // starts again at the bottom.
      float phase = std::fmod(t * 0.45f + i * 0.25f, 1.0f);
      c->SetAnchoredPosition({-240 + 160.0f * i + 20 * std::sin(t * 2 + i), -260 + 620 * phase});
      float spin = std::abs(std::cos(t * 4 + i));
      c->SetSizeDelta({56 * std::max(0.15f, spin), 56});
    }
}

}  // namespace platform
