#pragma once
// The designer's economy: prices, rewards, store and invite texts, and the Survival unlock level.
// Created before anything reads a price; performs the first-run grant and picks the text language.
#include <string>

#include "platform/core/engine.h"

class GameConfig : public platform::ComponentOf<GameConfig> {
 public:
  static inline platform::Ref<GameConfig> instance;

  int rewardedVideoAmount = 0;
  int paymentRewardAmount = 0;
  int rewardedShareAmount = 0;
  int rewardedMoreGameAmount = 0;
  int continueCost = 0;

  int vLazerItemPrice = 0;
  int hLazerItemPrice = 0;
  int bombItemPrice = 0;
  int x2DamageItemPrice = 0;

  int vLazerProbablyPrice = 0;
  int hLazerProbablyPrice = 0;
  int bombProbablyPrice = 0;
  int x2DamageProbablyPrice = 0;
  int gridUpProbablyPrice = 0;
  int addBallProbablyPrice = 0;
  int addCoinProbablyPrice = 0;

  int vLazerProbablyPrice_Step = 0;
  int hLazerProbablyPrice_Step = 0;
  int bombProbablyPrice_Step = 0;
  int x2DamageProbablyPrice_Step = 0;
  int gridUpProbablyPrice_Step = 0;
  int addBallProbablyPrice_Step = 0;
  int addCoinProbablyPrice_Step = 0;

  std::string FbInviteMessage;
  std::string FbInviteTitle;
  std::string PackageName;
  std::string RecommendGameUrl;
  int UnlockSurvivalAtLevel = 0;

  // What a fresh installation starts with.
  static constexpr int FirstRunCoins = 10;
  static constexpr int FirstRunItems = 1;

  void Awake() override;
};

// Board code reaches it from inside the board's namespace too.
namespace Corvane::Volleyra {
using ::GameConfig;
}  // namespace Corvane::Volleyra
