#pragma once
// The cross-promotion list view: one copy of the entry template per model under the scroll view's
// content, which grows to hold them.
#include <vector>

#include "platform/core/engine.h"
#include "screens/RecommendGames.h"

namespace platform {
class ScrollRect;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace platform

class RecommendedGameItem;

class REScrollView : public platform::ComponentOf<REScrollView> {
 public:
  platform::Ref<platform::ScrollRect> Scroll;
  platform::Ref<platform::RectTransform> ViewPort;
  platform::Ref<platform::RectTransform> Content;
  platform::Ref<RecommendedGameItem> Item;
  platform::Ref<platform::VerticalLayoutGroup> VerticleGroup;
  std::vector<RecommendGameModel> DataSource;

  // Adds one entry per model; entries bound earlier stay.
  void BindView();
};
