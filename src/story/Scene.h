#pragma once
// A battle set: the root of each set template, holding its two torches. Global on purpose (the
// game's own name); engine code calls its scene class platform::Scene.
#include "platform/core/engine.h"

class Flame;

class Scene : public platform::ComponentOf<Scene> {
 public:
  // The set that started most recently.
  static inline platform::Ref<Scene> scene;

  platform::Ref<Flame> Flame1;
  platform::Ref<Flame> Flame2;

  void Start() override;
};
