#pragma once
// What a ball can hit and wear down: it takes hits and reports its own destruction once.
#include "board/OnDestroyedEventHandler.h"

namespace Corvane::Volleyra {

class Ball;

class IHitableByBall {
 public:
  virtual ~IHitableByBall() = default;

  template <class T>
  void SubscribeOnDestroyedByBall(T* target, void (T::*handler)(IHitableByBall*)) {
    OnDestroyedByBall().Subscribe(target, handler);
  }
  template <class T>
  void UnsubscribeOnDestroyedByBall(T* target, void (T::*handler)(IHitableByBall*)) {
    OnDestroyedByBall().Unsubscribe(target, handler);
  }
  virtual void BallHit(Ball* ball) = 0;

 protected:
  virtual OnDestroyedEventHandler& OnDestroyedByBall() = 0;
};

}  // namespace Corvane::Volleyra
