/*
 * Fills a scroll view by cloning the entry template once per model, sizing the content and handing
 * each clone its model.
 */
#include "screens/REScrollView.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/RecommendedGameItem.h"

void REScrollView::BindView() {
  platform::RectTransform* content = Content.get();
  RecommendedGameItem* item = Item.get();
  if (!content || !item) return;
  const float n = static_cast<float>(DataSource.size());
  const float h = platform::RectTransform::Of(item->gameObject())->sizeDelta().y;
  float spacing = 0, top = 0, bottom = 0;
  if (platform::VerticalLayoutGroup* group = VerticleGroup.get()) {
    spacing = group->spacing;
    top = group->padding.top;
    bottom = group->padding.bottom;
  }
  for (const RecommendGameModel& model : DataSource) {
    platform::GameObject* copy = platform::Instantiate(*item->gameObject(), content->transform());
    copy->SetActive(true);
    // n counts the models, not the copies made so far, so each pass sets the same height: 3
    // entries of 100 with spacing 10 and no padding give 300 + 20 = 320.
    content->SetSizeDelta({content->sizeDelta().x, h * n + spacing * (n - 1) + top + bottom});
    if (auto* entry = copy->GetComponent<RecommendedGameItem>()) entry->Init(model);
  }
}
