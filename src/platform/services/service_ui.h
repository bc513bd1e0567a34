#pragma once
// Drawing for the desktop providers: an overlay canvas above every game screen and the sheets
// and cards built on it, with the game's own look (UiStyle).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace platform::service_ui {

// The providers' words in the game's language: the game installs a translator from the English
// text; without one (tests, before the game starts) every text stays English.
using Translator = std::function<std::string(const std::string& english)>;
void SetTranslator(Translator translator);
std::string Say(const std::string& english);

// The providers' canvas, drawn over every screen of the game; made on first use in the current
// scene and made again if the scene lost it.
GameObject* Overlay(Ref<GameObject>& cached, const std::string& name, int sortingOrder);

RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size);
RectTransform* Fill(GameObject* parent, const std::string& name);
Image* Box(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
           Vector2 size, Color color, float radius);
Text* Label(GameObject* parent, const std::string& text, float size, Color color, TextAnchor align,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size2);
// A rounded button with a bold caption; the click runs `onClick`.
Button* MakeButton(GameObject* parent, const std::string& caption, Vector2 anchor, Vector2 pos, Vector2 size,
                   Color color, std::function<void()> onClick);

// A sheet that rises from the bottom over a dimmed screen: title, an optional note, body lines,
// rows (a title, a detail and a button each) and buttons stacked under them. Every text is said
// in the game's language.
struct SheetButton {
  std::string caption;
  Color color;
  std::function<void()> onClick;
  bool enabled = true;
  bool keepsOpen = false;  // the sheet stays up after the press (an aside, not an answer)
};
struct SheetRow {
  std::string title;
  std::string detail;
  SheetButton button;
};
struct SheetSpec {
  std::string name;
  std::string title;
  std::string note;  // a small accent line under the title (empty: none)
  std::vector<std::string> body;
  std::vector<SheetRow> rows;
  std::vector<SheetButton> buttons;
};
// Returns the sheet's root (destroy it to close the sheet).
GameObject* OpenSheet(GameObject* overlay, const SheetSpec& layout);

}  // namespace platform::service_ui

namespace platform::service_ui {

// One sheet at a time on a provider's overlay. A button of the sheet closes it and then runs its
// action; a sheet replaced by a newer one runs its dismiss action (the request was abandoned).
class SheetHost {
 public:
  SheetHost(std::string overlayName, int sortingOrder) : name_(std::move(overlayName)), order_(sortingOrder) {}
  void Open(SheetSpec layout, std::function<void()> onDismissed = {});
  void Close();
  bool isOpen() const { return static_cast<bool>(sheet_); }
  GameObject* sheet() const { return sheet_.get(); }

 private:
  std::string name_;
  int order_;
  Ref<GameObject> overlay_;
  Ref<GameObject> sheet_;
  std::function<void()> onDismissed_;
};

}  // namespace platform::service_ui
