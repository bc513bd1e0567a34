#pragma once
// One numbered button of the level map: its number while the level is unlocked, a lock otherwise,
// a pulse on the highest unlocked level, and the marker on the current one. The buttons chain
// themselves (Prev, Next) by level number; the marker walks along that chain.
#include "platform/core/engine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform
class ScaleShake;

class LevelButton : public platform::ComponentOf<LevelButton> {
 public:
  platform::Ref<platform::GameObject> lockGO;
  platform::Ref<platform::Text> text;
  int levelCount = 1;
  platform::Ref<ScaleShake> scaleShake;
  platform::Ref<LevelButton> Next;
  platform::Ref<LevelButton> Prev;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void refresh();
  void PLayLevel();

  bool isLocked() const;

 private:
  // A press on a locked level: the button shakes and a toast names the level that opens it.
  void SayLocked();
  bool shaking_ = false;
  platform::Vector3 restPosition_;
  platform::Ref<platform::Button> Btn;
  bool listening_ = false;
};
