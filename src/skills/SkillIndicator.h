#pragma once
// The placement indicator of the board skills: a highlight of the row, column or 3 x 3 square a
// skill will clear. It takes the finger from the launcher, follows the drag cell by cell, and on a
// release after a real drag drops a super cell there that fires at once.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/async.h"
#include "platform/core/engine.h"
#include "skills/SuperCell.h"

class SkillIndicator : public platform::ComponentOf<SkillIndicator> {
 public:
  enum class SkillIndicatorShape : int32_t { Horizontal = 0, Verticle = 1, Bomb = 2 };

  int x = 3;
  int y = 4;
  SkillIndicatorShape Shape = SkillIndicatorShape::Bomb;

  // The cells the three shapes drop, set with the scene.
  platform::Ref<SuperCell> vLazer, hLazer, bomb;

  platform::Async Init(SkillIndicatorShape shape);
  platform::Async subcrible();
  // Follows the press in progress at once: the finger that opened the indicator by dragging off
  // its skill button carries it onto the board and drops it where it lets go.
  void FollowGesture();
  void unsubcrible();
  void setScale();
  void setPosition();
  std::map<std::string, int> GetModelFromPosition(platform::Vector3 pos) const;
  void onmove(platform::Vector3 pos);
  void spawSkill(platform::Vector3 pos);

  void Update() override;
  void OnDisable() override;

  // Listening to the finger right now (after the short wait that follows opening).
  bool isFollowing() const;
  // The last super cell dropped.
  SuperCell* lastDropped() const { return dropped_.get(); }

 private:
  void centre();
  // Listens to the finger: pressed and held move the highlight, a release drops the skill.
  void follow();
  platform::Ref<SuperCell> dropped_;
  // Opened by a skill button, so the launcher gets the finger back when it closes.
  bool tookFinger_ = false;
};
