#pragma once
// TextMesh: a text label in the world (brick numbers, floating labels). It lies in its transform's
// x-y plane facing -z. Size: one em is characterSize x fontSize / 10 world units (fontSize 0 counts
// as 10, so by default an em is characterSize units). An outline keeps numbers readable on any colour.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/font.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public ComponentOf<TextMesh> {
 public:
  std::string text;
  int fontSize = 0;
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  FontStyle fontStyle = FontStyle::Bold;
  Color color = Color::white();
  float outlineWidth = 0.0f;  // in ems (0.08 is a good bold outline)
  Color outlineColor{0, 0, 0, 0.85f};
  int sortingOrder = 0;

  void SetText(std::string t) { text = std::move(t); }
  // World units per em.
  float emSize() const { return characterSize * (fontSize > 0 ? fontSize : 10) / 10.0f; }
  // Width and height of the laid-out text in the label's local units.
  Vector2 localSize() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
