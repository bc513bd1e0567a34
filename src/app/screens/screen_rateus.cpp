// The rate-us panel: five stars, the question, "Rate us" (the store page, never asked again) and
// "Later" (asked again 10 minutes later at the earliest); and the title card's own rate button.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;
using Corvane::Volleyra::UIManager;

namespace {

// Whether (x, y) lies inside the five-pointed star of outer radius r centred in the unit square.
bool InStar(float x, float y, float r) {
  constexpr float kPi = 3.14159265f;
  float px[10], py[10];
  for (int k = 0; k < 10; ++k) {
    float a = -kPi / 2 + k * kPi / 5;
    float rr = k % 2 ? r * 0.45f : r;
    px[k] = 0.5f + rr * std::cos(a);
    py[k] = 0.53f + rr * std::sin(a);
  }
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
  return inside;
}

// A gold star with an orange rim.
void PaintStar(Texture2D& tex) {
  const int kSize = tex.width();
  constexpr int kSamples = 4;
  std::vector<uint8_t>& px = tex.mutablePixels();
  const Color rim{0.95f, 0.55f, 0.10f, 1}, fill = UiStyle::gold;
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i) {
      int outer = 0, inner = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float x = (i + (sx + 0.5f) / kSamples) / kSize, y = (j + (sy + 0.5f) / kSamples) / kSize;
          outer += InStar(x, y, 0.48f);
          inner += InStar(x, y, 0.38f);
        }
      float a = outer / float(kSamples * kSamples), t = outer ? inner / float(outer) : 0;
      uint8_t* p = &px[(static_cast<size_t>(kSize - 1 - j) * kSize + i) * 4];
      p[0] = static_cast<uint8_t>(255 * (rim.r + (fill.r - rim.r) * t));
      p[1] = static_cast<uint8_t>(255 * (rim.g + (fill.g - rim.g) * t));
      p[2] = static_cast<uint8_t>(255 * (rim.b + (fill.b - rim.b) * t));
      p[3] = static_cast<uint8_t>(255 * a);
    }
}

// One star shared by the five images, painted when it is first drawn.
std::shared_ptr<Texture2D> StarPicture() {
  static std::shared_ptr<Texture2D> picture;
  if (!picture) picture = Texture2D::Painted(128, 128, PaintStar);
  return picture;
}

}  // namespace

void BuildRateUs(ScreenBuild& b) {
  UIManager& ui = *b.ui;
  GameObject* rate = Modal(b.canvas, "Rate Us");
  GameObject* p = Panel(rate, "Rate Us Panel", {620, 640})->gameObject();
  for (int i = 0; i < 5; ++i) {
    float size = i == 2 ? 92.0f : (i == 1 || i == 3 ? 78.0f : 64.0f);
    Image* star = Fill(p, "Star", {-220.0f + 110 * i, 210.0f - std::abs(i - 2) * 14.0f}, {size * 1.3f, size * 1.3f},
                       Color::white());
    star->sprite = StarPicture();
  }
  Text* title = Label(p, "", 40, TextAnchor::MiddleCenter, UiStyle::title, {0, 80}, {-60, 110}, {0, 0.5f}, {1, 0.5f});
  title->fontStyle = FontStyle::Bold;
  title->outlineWidth = 2;
  b.texts->RUTitle = title;
  b.texts->RUContent = Label(p, "", 30, TextAnchor::MiddleCenter, UiStyle::text, {0, 0}, {-60, 60}, {0, 0.5f}, {1, 0.5f});
  b.texts->RUContent->resizeTextForBestFit = true;  // one line in either language
  b.texts->RUContent->resizeTextMinSize = 20;
  b.texts->RUContent->resizeTextMaxSize = 30;

  ButtonParts rateButton = MakeButton(p, "Rate Us", {0, -120}, {400, 104}, UiStyle::positive, 40);
  b.texts->RURateUs = rateButton.label;
  ButtonParts later = MakeButton(p, "Later", {0, -240}, {400, 92}, UiStyle::row);
  b.texts->RULater = later.label;
  OnClick(rateButton.button, ui, [](UIManager& u) { u.RateUs(); });
  OnClick(later.button, ui, [](UIManager& u) { u.showRateUs(false); });
  ui.rateUsPanel = RectTransform::Of(rate);

  // The title card's rate button opens the same panel.
  if (GameObject* card = ui.titlecard ? ui.titlecard->gameObject() : nullptr) {
    ButtonParts open = MakeButton(card, "Rate", {160, -420}, {280, 84}, UiStyle::primary, 32);
    b.texts->RateUs = open.label;
    OnClick(open.button, ui, [](UIManager& u) { u.showRateUs(true); });
  }
  rate->SetActive(false);
}

}  // namespace volleyra_app
