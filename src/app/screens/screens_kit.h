#pragma once
// Small builders the screens share: rectangles, labels, buttons, panels and the dimmed layer
// behind dialogs, all in the game's UiStyle.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "screens/UIManager.h"
#include "screens/UIText.h"

namespace volleyra_app::kit {

platform::RectTransform* Rect(const std::string& name, platform::GameObject* parent, platform::Vector2 anchorMin,
                              platform::Vector2 anchorMax, platform::Vector2 pivot, platform::Vector2 pos,
                              platform::Vector2 size);
// Centred on its parent's centre plus `pos`.
platform::RectTransform* Box(const std::string& name, platform::GameObject* parent, platform::Vector2 pos,
                             platform::Vector2 size);
platform::RectTransform* FullScreen(const std::string& name, platform::GameObject* parent);

platform::Image* Fill(platform::GameObject* parent, const std::string& name, platform::Vector2 pos,
                      platform::Vector2 size, platform::Color color, float radius = 0);

platform::Text* Label(platform::GameObject* parent, const std::string& text, float size, platform::TextAnchor align,
                      platform::Color color, platform::Vector2 pos = {0, 0}, platform::Vector2 sizeDelta = {0, 0},
                      platform::Vector2 anchorMin = {0, 0}, platform::Vector2 anchorMax = {1, 1});

struct ButtonParts {
  platform::Button* button = nullptr;
  platform::Text* label = nullptr;
  platform::Image* image = nullptr;
};
// A button on `go`, noted among the buttons made (see TakeButtonsMade).
platform::Button* AddButton(platform::GameObject* go);
// The buttons made since the last call, in the order they were made: the click sound is bound to
// them without a walk over every object of the scene.
std::vector<platform::Ref<platform::Button>> TakeButtonsMade();

// A rounded button with a bold caption; `onClick` is called while `owner` lives.
ButtonParts MakeButton(platform::GameObject* parent, const std::string& name, platform::Vector2 center,
                       platform::Vector2 size, platform::Color color, float fontSize = 36);
void OnClick(platform::Button* button, const platform::Object* owner, std::function<void()> action);
// A round 84-unit button with no caption (a glyph goes on it), anchored at `anchor` of its parent.
ButtonParts RoundButton(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                        platform::Vector2 pos);
// A press calls the screen controller's operation while the controller lives.
template <class Op>
void OnClick(platform::Button* button, Corvane::Volleyra::UIManager& ui, Op op) {
  platform::Ref<Corvane::Volleyra::UIManager> ref(&ui);
  OnClick(button, &ui, [ref, op] {
    if (Corvane::Volleyra::UIManager* u = ref.get()) op(*u);
  });
}

// A dialog's big bold title along its top, in the chosen language.
platform::Text* PanelTitle(platform::GameObject* panel, platform::Color color, UIText& texts, std::string (*text)());

// A dialog card with a rim.
platform::Image* Panel(platform::GameObject* parent, const std::string& name, platform::Vector2 size);
// A dimmed full-screen layer that keeps presses off the board while a panel is up.
platform::GameObject* Modal(platform::GameObject* canvas, const std::string& name);

// A small padlock drawn from two rounded rectangles.
platform::GameObject* Padlock(platform::GameObject* parent, platform::Vector2 pos, float size, platform::Color color);

}  // namespace volleyra_app::kit
