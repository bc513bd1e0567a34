/*
 * Builds the widgets of the screens as small trees of game objects. Every rectangle comes from
 * Rect, and the fills, labels, buttons and panels add one component or a few child objects on top
 * of it. Buttons are also recorded in one shared list, which TakeButtonsMade empties, so it has to
 * run after the buttons it should cover have been built.
 */
#include "screens_kit.h"

#include <utility>

namespace volleyra_app::kit {

using namespace platform;

// `parent` must not be null, as its transform is read at once.
RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchorMin, anchorMax, pivot, pos, size);
  return rt;
}

RectTransform* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// Anchors on opposite corners with a zero size make the rectangle follow its parent's size.
RectTransform* FullScreen(const std::string& name, GameObject* parent) {
  return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image* Fill(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color, float radius) {
  auto* img = Box(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  // Decoration must not catch presses meant for the button or layer beneath it.
  img->raycastTarget = false;
  return img;
}

Text* Label(GameObject* parent, const std::string& text, float size, TextAnchor align, Color color, Vector2 pos,
            Vector2 sizeDelta, Vector2 anchorMin, Vector2 anchorMax) {
  // The caption doubles as the object's name, with "Label" standing in for an empty one.
  RectTransform* rt = Rect(text.empty() ? "Label" : text, parent, anchorMin, anchorMax, {0.5f, 0.5f}, pos, sizeDelta);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

namespace {
std::vector<Ref<Button>>& ButtonsMade() {
  static std::vector<Ref<Button>> made;
  return made;
}
}  // namespace

// A Button component added without this function would be absent from TakeButtonsMade.
Button* AddButton(GameObject* go) {
  auto* button = go->AddComponent<Button>();
  ButtonsMade().emplace_back(button);
  return button;
}

// The exchange leaves an empty list behind, so no button is handed out twice.
std::vector<Ref<Button>> TakeButtonsMade() { return std::exchange(ButtonsMade(), {}); }

ButtonParts MakeButton(GameObject* parent, const std::string& name, Vector2 center, Vector2 size, Color color,
                       float fontSize) {
  RectTransform* rt = Box(name + " Button", parent, center, size);
  ButtonParts parts;
  parts.image = rt->gameObject()->AddComponent<Image>();
  parts.image->color = color;
  // Capped at half the height, so a low button gets semicircular ends: 84 high allows at most 42.
  parts.image->cornerRadius = std::min(UiStyle::buttonRadius, size.y * 0.5f);
  parts.button = AddButton(rt->gameObject());
  parts.label = Label(rt->gameObject(), name, fontSize, TextAnchor::MiddleCenter, UiStyle::text);
  parts.label->fontStyle = FontStyle::Bold;
  parts.label->outlineWidth = 1.5f;
  parts.label->outlineColor = {0, 0, 0, 0.35f};
  return parts;
}

ButtonParts RoundButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos) {
  ButtonParts parts = MakeButton(parent, name, {0, 0}, {84, 84}, {0.10f, 0.12f, 0.18f, 0.85f});
  RectTransform* rt = RectTransform::Of(parts.button->gameObject());
  // Anchors go first because the position is measured from them; MakeButton had centred the
  // button.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  // Half of 84, which makes a full circle whatever radius the style sets.
  parts.image->cornerRadius = 42;
  // The caption is hidden, not removed, so parts.label stays a valid pointer.
  parts.label->gameObject()->SetActive(false);
  return parts;
}

void OnClick(Button* button, const Object* owner, std::function<void()> action) {
  if (button) button->onClick.Subscribe(owner, std::move(action));
}

Text* PanelTitle(GameObject* panel, Color color, UIText& texts, std::string (*text)()) {
  Text* title = Label(panel, "", 64, TextAnchor::MiddleCenter, color, {0, -86}, {-40, 90}, {0, 1}, {1, 1});
  title->fontStyle = FontStyle::Bold;
  title->outlineWidth = 2;
  // The title is created blank; its text function is stored beside it, so the words can be fetched
  // for the current language.
  texts.extras.push_back({title, text});
  return title;
}

Image* Panel(GameObject* parent, const std::string& name, Vector2 size) {
  auto* img = Box(name, parent, {0, 0}, size)->gameObject()->AddComponent<Image>();
  img->color = UiStyle::panel;
  img->cornerRadius = UiStyle::panelRadius;
  img->borderWidth = 3;
  img->borderColor = UiStyle::panelRim;
  return img;
}

GameObject* Modal(GameObject* canvas, const std::string& name) {
  RectTransform* rt = FullScreen(name, canvas);
  rt->gameObject()->AddComponent<Image>()->color = UiStyle::dim;
  return rt->gameObject();
}

GameObject* Padlock(GameObject* parent, Vector2 pos, float size, Color color) {
  RectTransform* root = Box("Lock", parent, pos, {size, size});
  GameObject* go = root->gameObject();
  // A clear fill with a border leaves just the outline. At size 100 it reaches down to y = -13
  // while the body's top is at 11.5, so the body covers its lower end.
  Image* shackle = Fill(go, "Shackle", {0, size * 0.18f}, {size * 0.56f, size * 0.62f}, Color::clear(), size * 0.28f);
  shackle->borderWidth = size * 0.11f;
  shackle->borderColor = color;
  Fill(go, "Body", {0, -size * 0.16f}, {size * 0.8f, size * 0.55f}, color, size * 0.1f);
  Fill(go, "Keyhole", {0, -size * 0.16f}, {size * 0.12f, size * 0.22f}, {0, 0, 0, 0.45f}, size * 0.06f);
  return go;
}

}  // namespace volleyra_app::kit
