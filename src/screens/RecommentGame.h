#pragma once
// The cross-promotion loader: fetches the list from GameConfig.RecommendGameUrl at launch (and
// again when the panel opens after a failed attempt), leaves the game's own package out, and binds
// the rest into the list view.
#include <string>

#include "platform/core/engine.h"

class REScrollView;
namespace platform {
class Text;
}

class RecommentGame : public platform::ComponentOf<RecommentGame> {
 public:
  bool IsGotRecommend = false;
  platform::Ref<REScrollView> rEScrollView;
  // A line inside the panel that says why the list is empty (no answer, a bad answer).
  platform::Ref<platform::Text> statusText;
  // The most entries the list keeps (the designer's); the rest of a longer answer is dropped.
  int MaxGames = 100;

  void Start() override;
  void GetRecommendedGame();

 private:
  platform::Routine Fetch(std::string url);
  void CannotGet();
  // A list on its way is not asked for twice (the panel opened before the launch answer came).
  bool fetching_ = false;
};
