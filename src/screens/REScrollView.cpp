#include "screens/REScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/RecommendedGameItem.h"

namespace {

struct Spacing {
  float spacing = 0, top = 0, bottom = 0;
};

Spacing SpacingOf(const platform::Ref<platform::VerticalLayoutGroup>& g) {
  Spacing s;
  if (platform::VerticalLayoutGroup* group = g.get()) {
    s.spacing = group->spacing;
    s.top = group->padding.top;
    s.bottom = group->padding.bottom;
  }
  return s;
}

}  // namespace

float REScrollView::RowHeight() const {
  RecommendedGameItem* item = Item.get();
  return item ? platform::RectTransform::Of(item->gameObject())->sizeDelta().y : 0.0f;
}

void REScrollView::BindView() {
  platform::RectTransform* content = Content.get();
  if (!content || !Item) return;
  bound_.insert(bound_.end(), DataSource.begin(), DataSource.end());
  // Rows are placed here, not by the layout group: it keeps only the spacing and margins.
  if (platform::VerticalLayoutGroup* group = VerticleGroup.get()) group->SetEnabled(false);
  const float n = static_cast<float>(bound_.size());
  const Spacing s = SpacingOf(VerticleGroup);
  content->SetSizeDelta({content->sizeDelta().x, RowHeight() * n + s.spacing * (n - 1) + s.top + s.bottom});
  first_ = end_ = 0;  // placed again, with the new rows
  Refresh();
}

void REScrollView::OnEnable() { Refresh(); }

void REScrollView::LateUpdate() { Refresh(); }

RecommendedGameItem* REScrollView::EntryAt(size_t index) const {
  for (const Row& r : shown_)
    if (r.index == index) return r.item.get();
  return nullptr;
}

void REScrollView::Refresh() {
  platform::RectTransform* content = Content.get();
  RecommendedGameItem* templ = Item.get();
  if (!content || !templ || bound_.empty()) return;
  const Spacing s = SpacingOf(VerticleGroup);
  const float step = RowHeight() + s.spacing;
  if (step <= 0) return;
  // The content hangs from the viewport's top: its y is how far the list has scrolled.
  const float scrolled = std::max(0.0f, content->anchoredPosition().y);
  float view = 0;
  if (platform::RectTransform* vp = ViewPort.get()) view = vp->rect().height;
  if (view <= 0) view = step * 6;  // not laid out yet: a screenful is a few rows
  const auto row = [&](float y) { return static_cast<long>(std::floor((y - s.top) / step)); };
  const size_t count = bound_.size();
  const size_t first = static_cast<size_t>(std::clamp<long>(row(scrolled) - 1, 0, static_cast<long>(count)));
  const size_t end = static_cast<size_t>(std::clamp<long>(row(scrolled + view) + 2, 0, static_cast<long>(count)));
  if (first == first_ && end == end_ && !shown_.empty()) return;
  first_ = first;
  end_ = end;

  // Rows that left the view give their entry back; deactivating it stops its avatar routine.
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (it->item && it->index >= first && it->index < end) {
      ++it;
      continue;
    }
    if (RecommendedGameItem* e = it->item.get()) {
      e->gameObject()->SetActive(false);
      spare_.push_back(it->item);
    }
    it = shown_.erase(it);
  }
  for (size_t i = first; i < end; ++i) {
    if (EntryAt(i)) continue;
    RecommendedGameItem* entry = nullptr;
    while (!entry && !spare_.empty()) {
      entry = spare_.back().get();
      spare_.pop_back();
    }
    if (!entry) {
      platform::GameObject* copy = platform::Instantiate(*templ->gameObject(), content->transform());
      entry = copy->GetComponent<RecommendedGameItem>();
      if (!entry) return;
    } else if (platform::Image* img = entry->avatarImg.get()) {
      // A reused entry shows the template's empty avatar until its own picture arrives.
      if (const platform::Image* blank = templ->avatarImg.get()) {
        img->sprite = blank->sprite;
        img->spriteUV = blank->spriteUV;
        img->color = blank->color;
      }
    }
    platform::RectTransform::Of(entry->gameObject())->SetAnchoredPosition({0, -(s.top + static_cast<float>(i) * step)});
    // The model first: enabling the entry fills it from the model.
    entry->Init(bound_[i]);
    entry->gameObject()->SetActive(true);
    shown_.push_back({i, entry});
  }
}
