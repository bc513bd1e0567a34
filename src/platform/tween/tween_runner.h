#pragma once
// The engine service that advances every tween of one engine in the Tweens phase.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace platform {

class TweenRunner : public EngineService {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;

  Tween Add(std::shared_ptr<detail::TweenData> data);
  // One step of every tween (the Tweens phase calls it); tweens created during the step wait for
  // the next one.
  void Step();

  int Kill(const Object* target, bool complete);
  void KillAll(bool complete);
  int activeCount() const;

 private:
  void Advance(detail::TweenData& t, float dt);

  Engine& engine_;
  int hookId_ = 0;
  std::vector<std::shared_ptr<detail::TweenData>> tweens_;
};

}  // namespace platform
