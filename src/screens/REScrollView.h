#pragma once
// The cross-promotion list view. The content is as tall as every bound entry would make it, but
// only the entries the viewport shows (and one more on each side) exist: a few copies of the
// entry template are placed at their rows and handed the models that scroll into view. A list of
// any length costs the frame what a screenful costs.
#include <cstddef>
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

  // Adds the models of DataSource after those bound earlier, which stay.
  void BindView();

  void OnEnable() override;
  void LateUpdate() override;

  // Every model bound so far, in list order.
  const std::vector<RecommendGameModel>& bound() const { return bound_; }
  // The entry showing the model at `index`, when it is in view.
  RecommendedGameItem* EntryAt(size_t index) const;

 private:
  struct Row {
    size_t index;
    platform::Ref<RecommendedGameItem> item;
  };
  // Places entries for the rows in view and takes back the others.
  void Refresh();
  float RowHeight() const;

  std::vector<RecommendGameModel> bound_;
  std::vector<Row> shown_;
  std::vector<platform::Ref<RecommendedGameItem>> spare_;
  size_t first_ = 0, end_ = 0;  // rows shown: [first_, end_)
};
