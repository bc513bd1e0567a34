/*
 * Builds sheets out of UI objects and manages their time on screen. OpenSheet adds up the height a
 * layout needs, then moves a cursor down from the top edge, placing texts, rows and buttons
 * through helpers that all rest on Rect. SheetHost wraps the click actions before handing the
 * layout over, and holds one sheet at a time. Texts are translated while a sheet is built, so a
 * translator set later leaves an open sheet as it is.
 */
#include "platform/services/service_ui.h"

#include <algorithm>

namespace platform::service_ui {

namespace {
Translator& CurrentTranslator() {
  static Translator translator;
  return translator;
}
}  // namespace

void SetTranslator(Translator translator) { CurrentTranslator() = std::move(translator); }

std::string Say(const std::string& english) {
  const Translator& t = CurrentTranslator();
  return t ? t(english) : english;
}

GameObject* Overlay(Ref<GameObject>& cached, const std::string& name, int sortingOrder) {
  if (GameObject* go = cached.get()) return go;
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  cached = go;
  return go;
}

// The central pivot makes pos the centre of the rectangle, which is why callers work with half
// heights. Where the anchors stretch, size is added to the parent's: -40 across a 660 wide sheet
// gives 620.
RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* Fill(GameObject* parent, const std::string& name) { return Rect(parent, name, {0, 0}, {1, 1}, {}, {}); }

Image* Box(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
           Vector2 size, Color color, float radius) {
  auto* img = Rect(parent, name, anchorMin, anchorMax, pos, size)->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->raycastTarget = false;
  return img;
}

Text* Label(GameObject* parent, const std::string& text, float size, Color color, TextAnchor align,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size2) {
  auto* t = Rect(parent, "Label", anchorMin, anchorMax, pos, size2)->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(GameObject* parent, const std::string& caption, Vector2 anchor, Vector2 pos, Vector2 size,
                   Color color, std::function<void()> onClick) {
  RectTransform* rt = Rect(parent, caption + " Button", anchor, anchor, pos, size);
  // Box would turn raycastTarget off on this image, which has to take the press because the label
  // lets it through.
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = UiStyle::buttonRadius;
  auto* b = rt->gameObject()->AddComponent<Button>();
  Label(rt->gameObject(), caption, 32, UiStyle::text, TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {}, {})->fontStyle =
      FontStyle::Bold;
  if (onClick) b->onClick.Subscribe(b, std::move(onClick));
  return b;
}

GameObject* OpenSheet(GameObject* overlay, const SheetSpec& layout) {
  // The dimmed layer takes every press, so nothing under the sheet reacts while it is up.
  RectTransform* root = Fill(overlay, layout.name);
  root->gameObject()->AddComponent<Image>()->color = UiStyle::dim;

  constexpr float kWidth = 660, kLine = 44, kRow = 110, kButton = 96, kGap = 18;
  float bodyHeight = 0;
  for (const std::string& line : layout.body) bodyHeight += (line.find(' ') == std::string::npos ? 1 : 2) * kLine;
  // These terms must keep up with the steps y takes below. A note, one sentence, three rows and
  // one button give 130 + 48 + 88 + 366 + 114 + 40 = 786, and the centre at 786 / 2 + 24 = 417
  // leaves 24 under the sheet.
  float height = 130 + (layout.note.empty() ? 0 : 48) + bodyHeight +
                 (kRow + 12) * static_cast<float>(layout.rows.size()) +
                 (kButton + kGap) * static_cast<float>(layout.buttons.size()) + 40;
  Image* sheet = Box(root->gameObject(), layout.name + " Sheet", {0.5f, 0}, {0.5f, 0}, {0, height / 2 + 24},
                     {kWidth, height}, UiStyle::panel, UiStyle::panelRadius);
  sheet->borderWidth = 3;
  sheet->borderColor = UiStyle::panelRim;
  sheet->raycastTarget = true;
  GameObject* s = sheet->gameObject();

  float y = -60;  // from the sheet's top edge
  Label(s, Say(layout.title), 44, UiStyle::title, TextAnchor::MiddleCenter, {0, 1}, {1, 1}, {0, y}, {-40, 60})->fontStyle =
      FontStyle::Bold;
  y -= 56;
  if (!layout.note.empty()) {
    Label(s, Say(layout.note), 24, UiStyle::secondary, TextAnchor::MiddleCenter, {0, 1}, {1, 1}, {0, y}, {-40, 36});
    y -= 48;
  }
  for (const std::string& line : layout.body) {
    // Sentences get two lines; a link (one long word) stays on one line and shrinks to fit.
    bool oneWord = line.find(' ') == std::string::npos;
    // Measured on the English line, as in the sum above, so a translation can't make the two
    // disagree. A sentence's box moves down by (88 - 44) / 2 = 22, which keeps its top level with
    // a one-line box.
    float h = oneWord ? kLine : 2 * kLine;
    Text* t = Label(s, Say(line), 26, oneWord ? UiStyle::primary : UiStyle::mutedText, TextAnchor::MiddleCenter, {0, 1},
                    {1, 1}, {0, y - (h - kLine) / 2}, {-48, h});
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = 26;
    t->resizeTextMinSize = 12;
    if (oneWord) t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    y -= h;
  }
  y -= 8;
  for (const SheetRow& row : layout.rows) {
    // From the rows on, y is the top edge of the next item, no longer its centre.
    Image* r = Box(s, "Row " + row.title, {0.5f, 1}, {0.5f, 1}, {0, y - kRow / 2}, {kWidth - 48, kRow}, UiStyle::row,
                   UiStyle::rowRadius);
    GameObject* rg = r->gameObject();
    Label(rg, Say(row.title), 30, UiStyle::text, TextAnchor::MiddleLeft, {0, 0.5f}, {0, 0.5f}, {200, 16}, {360, 40})
        ->fontStyle = FontStyle::Bold;
    // The detail is drawn as given, without Say. Texts span 20 to 380 of the row's 612 and the
    // button 432 to 592, so they don't overlap.
    Label(rg, row.detail, 24, UiStyle::gold, TextAnchor::MiddleLeft, {0, 0.5f}, {0, 0.5f}, {200, -22}, {360, 34});
    Button* b = MakeButton(rg, Say(row.button.caption), {1, 0.5f}, {-100, 0}, {160, 76}, row.button.color,
                           row.button.onClick);
    b->interactable = row.button.enabled;
    y -= kRow + 12;
  }
  y -= kGap;
  for (const SheetButton& sb : layout.buttons) {
    Button* b = MakeButton(s, Say(sb.caption), {0.5f, 1}, {0, y - kButton / 2}, {kWidth - 120, kButton}, sb.color, sb.onClick);
    b->interactable = sb.enabled;
    y -= kButton + kGap;
  }
  return root->gameObject();
}

}  // namespace platform::service_ui

namespace platform::service_ui {

void SheetHost::Open(SheetSpec layout, std::function<void()> onDismissed) {
  if (sheet_) {
    // Taken out first because Close clears it, and run only once the old sheet is gone.
    auto dismissed = std::move(onDismissed_);
    Close();
    if (dismissed) dismissed();
  }
  auto wrap = [this](SheetButton& b) {
    // Closing first lets the action open another sheet without this one counting as abandoned. A
    // button with no action still closes. The closure holds this, so the host must stay in place
    // while its sheet is up.
    b.onClick = [this, keep = b.keepsOpen, action = std::move(b.onClick)] {
      if (!keep) Close();
      if (action) action();
    };
  };
  for (SheetButton& b : layout.buttons) wrap(b);
  for (SheetRow& r : layout.rows) wrap(r.button);
  onDismissed_ = std::move(onDismissed);
  sheet_ = OpenSheet(Overlay(overlay_, name_, order_), layout);
}

void SheetHost::Close() {
  // Dropped without being run: only a replacement in Open runs the dismiss action.
  onDismissed_ = nullptr;
  if (GameObject* s = sheet_.get()) {
    s->SetActive(false);
    Destroy(s);
  }
  sheet_ = nullptr;
}

}  // namespace platform::service_ui
