// The economy through the whole game, touched as a player would: buy an upgrade and a bomb in the
// shop during a fight, close it, and drop the bomb on the board from the skill bar. And the bot,
// given skills, spends them when the board fills up.
#include <gtest/gtest.h>

#include <algorithm>
#include "platform/services/ad_service.h"
#include "platform/render/screen.h"
#include "log_capture.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "options.h"
#include "platform/input/input_simulator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "pointer_driver.h"
#include "screens/UIManager.h"
#include "skills/ShopHud.h"
#include "skills/SkillHud.h"
#include "skills/SkillIndicator.h"
#include "story/CameraManager.h"

namespace {

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::Player;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::Vector2;
using platform::Vector3;

class EconomyAppTest : public testsupport::EngineTest {
 protected:
  std::unique_ptr<volleyra_app::GameScene> Build(volleyra_app::Options o) {
    o.headless = true;
    std::string error;
    auto game = volleyra_app::GameScene::Build(engine(), o, error);
    EXPECT_TRUE(game) << error;
    return game;
  }
  template <class Pred>
  bool Run(volleyra_app::GameScene& game, Pred done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      game.BeforeFrame();
      engine().Frame(kFrame);
    }
    return done();
  }
  static Vector2 Centre(const platform::GameObject* go) {
    platform::Rect r = platform::RectTransform::Of(go)->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
};

TEST_F(EconomyAppTest, BuyInTheShopThenDropTheBombOnTheBoard) {
  volleyra_app::Options o;
  o.level = 1;
  auto game = Build(o);
  ASSERT_TRUE(game);
  Player* launcher = Player::Instantiate.get();
  UIManager* ui = UIManager::Instantiate.get();
  ShopHud* shop = ui->ShopHud.get();
  SkillHud* bar = ui->SkillHud.get();
  ASSERT_TRUE(shop && bar);
  ASSERT_TRUE(Run(*game, [&] { return bar->IsCanUseSkill && launcher->isSubscribed(); }, 30.0f));  // aiming
  Utils::AddCoins(1000 - Utils::GetCoins());
  const int bombs = Utils::GetBombItemQty();

  ui->DisplayShop(true);
  Run(*game, [] { return false; }, 0.3f);
  ASSERT_TRUE(ui->isShopShown());
  // Each upgrade's five level marks stay clear of its buy button.
  const std::pair<platform::Ref<QtyBar> ShopHud::*, platform::Ref<platform::GameObject> ShopHud::*> upgrades[] = {
      {&ShopHud::X2Damage_Prob_Bar, &ShopHud::X2Damage_Prob_Btn}, {&ShopHud::VLazer_Prob_Bar, &ShopHud::VLazer_Prob_Btn},
      {&ShopHud::HLazer_Prob_Bar, &ShopHud::HLazer_Prob_Btn},     {&ShopHud::Bomb_Prob_Bar, &ShopHud::Bomb_Prob_Btn},
      {&ShopHud::GridUp_Prob_Bar, &ShopHud::GridUp_Prob_Btn},     {&ShopHud::AddBall_Prob_Bar, &ShopHud::AddBall_Prob_Btn},
      {&ShopHud::AddCoint_Prob_Bar, &ShopHud::AddCoint_Prob_Btn}};
  for (const auto& [barField, buttonField] : upgrades) {
    const platform::Rect button = platform::RectTransform::Of((shop->*buttonField).get())->worldRect();
    ASSERT_EQ((shop->*barField)->img.size(), 5u);
    for (const auto& mark : (shop->*barField)->img) {
      const platform::Rect m = platform::RectTransform::Of(mark->gameObject())->worldRect();
      EXPECT_LE(m.x + m.width, button.x) << (shop->*buttonField)->name() << ": a level mark lies under the button";
    }
  }
  const int upgradePrice = shop->_AddCoint_Prob_Price;
  testsupport::PointerDriver finger(engine());
  finger.Tap(Centre(shop->AddCoint_Prob_Btn.get()));
  EXPECT_EQ(Utils::GetAddCoinProbablyQty(), 1);
  EXPECT_EQ(Utils::GetCoins(), 1000 - upgradePrice);

  // The items sit at the bottom of the list: scroll there with the finger.
  finger.Drag({360, 420}, {360, 1220}, 10);
  Run(*game, [] { return false; }, 1.5f);
  EXPECT_LT(shop->ScrollRectItems->verticalNormalizedPosition(), 0.05f);
  platform::GameObject* bombBuy = platform::RectTransform::Of(shop->Bomb_Item_Qty->gameObject())
                                      ->transform()->parent()->parent()->parent()->gameObject();  // the item's row
  platform::GameObject* buyButton = nullptr;
  for (size_t i = 0; i < bombBuy->childObjectCount(); ++i)
    if (bombBuy->childObject(i)->name() == "Buy Button") buyButton = bombBuy->childObject(i);
  ASSERT_TRUE(buyButton);
  finger.Tap(Centre(buyButton));
  EXPECT_EQ(Utils::GetBombItemQty(), bombs + 1);
  EXPECT_EQ(shop->Bomb_Item_Qty->text(), std::to_string(bombs + 1));
  EXPECT_EQ(bar->BombQty->text(), std::to_string(bombs + 1));

  // Opened again the way an empty skill opens it: at the items. Then closed, and the aim comes
  // back after a moment.
  ui->DisplayShop(false);
  testsupport::LogCapture banner;
  ui->DisplayShopWithOutTurorial(true);
  EXPECT_EQ(std::count(banner.lines.begin(), banner.lines.end(), "ShowBanner True"), 1) << "asked for once";
  Run(*game, [] { return false; }, 0.1f);
  EXPECT_LT(shop->ScrollRectItems->verticalNormalizedPosition(), 0.02f);
  // The last row shows whole, above the banner's strip.
  const platform::Rect view = shop->ScrollRectItems->viewport->worldRect();
  const platform::Rect lastBuy = platform::RectTransform::Of(shop->X2Damage_Item_Price->gameObject())->worldRect();
  EXPECT_GE(lastBuy.y, view.y);
  EXPECT_GE(view.y, platform::AdSize::Banner().height * static_cast<float>(platform::Screen::height()) / 1280.0f);
  ui->DisplayShop(true);
  Run(*game, [] { return false; }, 0.1f);
  EXPECT_GT(shop->ScrollRectItems->verticalNormalizedPosition(), 0.98f);
  ui->DisplayShop(false);
  ASSERT_TRUE(Run(*game, [&] { return launcher->isSubscribed(); }, 2.0f));

  finger.Tap(Centre(bar->BombBtn->gameObject()));
  SkillIndicator* indicator = GameManager::Instantiate->skillIndicator.get();
  ASSERT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(Utils::GetBombItemQty(), bombs);
  Run(*game, [&] { return indicator->isFollowing(); }, 1.0f);
  platform::Camera* cam = CameraManager::CalculateCam.get();  // the board camera
  ASSERT_TRUE(cam);
  auto screen = [cam](Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return Vector2{s.x, s.y};
  };
  finger.Drag(screen({0, 0, 0}), screen({-1.2f, 0.6f, 0}), 8);
  ASSERT_NE(indicator->lastDropped(), nullptr);
  EXPECT_EQ(indicator->lastDropped()->Type, SuperCellType::BOMB);
  EXPECT_TRUE(Run(*game, [&] { return indicator->lastDropped() == nullptr; }, 3.0f)) << "the bomb never went off";
}

TEST_F(EconomyAppTest, TheBotWithSkillsSpendsThemWhenTheBoardFillsUp) {
  volleyra_app::Options o;
  o.bot = true;
  o.botSkills = true;
  o.level = 8;
  o.seed = 5;
  auto game = Build(o);
  ASSERT_TRUE(game);
  const int before = Utils::GetBombItemQty() + Utils::GetHLazerItemQty() + Utils::GetVLazerItemQty() +
                     Utils::GetX2ItemQty();
  Run(*game, [&] { return game->finished(); }, 300.0f);
  const int after = Utils::GetBombItemQty() + Utils::GetHLazerItemQty() + Utils::GetVLazerItemQty() +
                    Utils::GetX2ItemQty();
  EXPECT_LT(after, before);
}

// Told to use its items, the bot also speeds volleys up and pays for continues while its coins
// last; the fight is over only when it can pay no more.
TEST_F(EconomyAppTest, TheBotWithSkillsSpeedsUpAndPaysToPlayOn) {
  volleyra_app::Options o;
  o.bot = true;
  o.botKind = "rule";
  o.botSkills = true;
  o.survival = true;
  o.seed = 2;
  auto game = Build(o);
  ASSERT_TRUE(game);
  const int cost = Corvane::Volleyra::GameConfig::instance->continueCost;
  Utils::AddCoins(2 * cost - Utils::GetCoins());
  ASSERT_TRUE(Run(*game, [&] { return game->finished(); }, 1200.0f));
  const auto report = game->report();
  EXPECT_STREQ(report.outcome, "lost");
  EXPECT_GE(report.continues, 2);
  EXPECT_GT(report.speedUps, 0);
  EXPECT_LT(Utils::GetCoins(), cost);
}

}  // namespace
