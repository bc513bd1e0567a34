// The screen controller's part of the cross-promotion list.
#include "platform/ui/rect_transform.h"
#include "screens/RecommentGame.h"
#include "screens/UIManager.h"

namespace Corvane::Volleyra {

void UIManager::DisplayRecommendedGamePanel(bool isshow) {
  if (isshow)
    if (RecommentGame* loader = recommentGame.get(); loader && !loader->IsGotRecommend) loader->GetRecommendedGame();
  if (platform::RectTransform* panel = recommendedGamePanel.get()) panel->gameObject()->SetActive(isshow);
}

}  // namespace Corvane::Volleyra
