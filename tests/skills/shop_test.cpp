// The shop: the price ladder, what a purchase changes (coins, stock or level, labels, saved keys),
// a purchase one coin short, and where the upgrade hint points.
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "screens/Lang.h"

namespace {

using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;
namespace PrefKeys = Corvane::Volleyra::PrefKeys;

// Runs the shop on the economy scene and compares what a purchase leaves behind: balance, stock or
// level, labels, lit marks, saved keys and the newest toast. Tests write levels and coins straight
// through Utils, which does not redraw the shop, so they call LoadPrice before reading a price or
// a bar. The buy methods refresh the display themselves. The last two tests follow the upgrade
// hint instead: CheckRecommenedTutorial picks a button, or none, and the tutorial's cue and target
// tell which.
class ShopTest : public testsupport::EconomyTest {
 protected:
  int LitMarks(const QtyBar& bar) const {
    int n = 0;
    for (const auto& img : bar.img) n += img->enabled() ? 1 : 0;
    return n;
  }
};

// Needs no scene, because nextLevelPrice is called without a shop object. The rises are not always
// even: with step 50 each level adds 100, with step 100 the first rise is 100 (200 to 300) and the
// later ones are 200.
TEST(ShopLadder, NextLevelPricesOfTheWorkedExamples) {
  struct Case {
    int base, step;
    int prices[5];
  };
  for (const Case& c : {Case{100, 50, {150, 250, 350, 450, 550}}, Case{100, 100, {200, 300, 500, 700, 900}}}) {
    int total = 0;
    for (int level = 0; level < 5; ++level) {
      EXPECT_EQ(ShopHud::nextLevelPrice(c.base, c.step, level), c.prices[level]) << c.step << " level " << level;
      total += ShopHud::nextLevelPrice(c.base, c.step, level);
    }
    if (c.step == 50) {
      EXPECT_EQ(total, 1750);
    }
  }
}

TEST_F(ShopTest, BuyingAnUpgradeChargesTheLadderAndRefreshesTheShop) {
  // Level 2 is the third rung of the 100/50 ladder, 350, so 600 coins leave 250 and the next price
  // shown is 450.
  Utils::SetVLazerProbablyQty(2);
  SetCoins(600);
  shop->LoadPrice();
  EXPECT_EQ(shop->VLazer_Prob_Price->text(), "350 Gold");

  shop->BuyVLazerProbably();
  EXPECT_EQ(Utils::GetCoins(), 250);
  EXPECT_EQ(Utils::GetVLazerProbablyQty(), 3);
  EXPECT_EQ(LitMarks(*shop->VLazer_Prob_Bar), 3);
  EXPECT_EQ(shop->VLazer_Prob_Price->text(), "450 Gold");
  EXPECT_EQ(shop->Gold->text(), "250 Gold");
  EXPECT_EQ(ui->hudCoin->text(), "250 G");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::UPDATED_SMT, 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BUY_FIRST_ITEM, 0), 1);
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back(), std::make_pair(std::string("-350 Gold"), 2.0f));
}

TEST_F(ShopTest, TheTopLevelHidesTheButtonAndAStoredSevenShowsFiveMarks) {
  // One below the top, so a single purchase reaches level 5 and must take the button away.
  Utils::SetBombProbablyQty(4);
  SetCoins(10000);
  shop->LoadPrice();
  EXPECT_TRUE(shop->Bomb_Prob_Btn->activeSelf());
  shop->BuyBombProbably();
  EXPECT_EQ(Utils::GetBombProbablyQty(), 5);
  EXPECT_EQ(LitMarks(*shop->Bomb_Prob_Bar), 5);
  EXPECT_FALSE(shop->Bomb_Prob_Btn->activeSelf());

  // A stored level above the top must neither light more than the five marks nor bring the button
  // back.
  Utils::SetGridUpProbablyQty(7);
  shop->LoadPrice();
  EXPECT_EQ(LitMarks(*shop->GridUp_Prob_Bar), 5);
  EXPECT_FALSE(shop->GridUp_Prob_Btn->activeSelf());
}

TEST_F(ShopTest, ItemsCostTheirFixedPriceAndAnExactBalanceLeavesNothing) {
  Utils::SetBombItemQty(0);
  // Writing the stock through Utils does not redraw the skill bar, so the empty state is drawn by
  // hand here. After the purchase below no such call is needed.
  skills->UpdateSkills();
  EXPECT_EQ(skills->BombQty->text(), "0");
  EXPECT_EQ(skills->BombQty->color, skills->emptyQtyColor);

  // Exactly the price: a balance equal to the price must be accepted, 40 - 40 = 0.
  SetCoins(40);
  shop->BuyBombItem();
  EXPECT_EQ(Utils::GetCoins(), 0);
  EXPECT_EQ(Utils::GetBombItemQty(), 1);
  EXPECT_EQ(shop->Bomb_Item_Qty->text(), "1");
  // The skill bar follows the shop at once.
  EXPECT_EQ(skills->BombQty->text(), "1");
  EXPECT_EQ(skills->BombQty->color, skills->normalQtyColor);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::UPDATED_SMT, 0), 0);  // items are not upgrades
}

TEST_F(ShopTest, OneCoinShortOpensTheFreeCoinsPanelAndBuysNothing) {
  for (bool upgrade : {false, true}) {
    SCOPED_TRACE(upgrade ? "upgrade" : "item");
    // The key and the panel are reset in each round; otherwise the second would pass on what the
    // first left behind.
    PlayerPrefs::SetInt(PrefKeys::BUY_FIRST_ITEM, 0);
    rewardPanel->SetActive(false);
    Utils::SetHLazerItemQty(2);
    Utils::SetHLazerProbablyQty(1);
    shop->LoadPrice();
    const int price = upgrade ? shop->_HLazer_Prob_Price : config->hLazerItemPrice;
    SetCoins(price - 1);
    upgrade ? shop->BuyHLazerProbably() : shop->BuyHLazerItem();
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_EQ(Utils::GetCoins(), price - 1);
    EXPECT_EQ(Utils::GetHLazerItemQty(), 2);
    EXPECT_EQ(Utils::GetHLazerProbablyQty(), 1);
    // The key is set by the refused attempt too, although nothing was bought.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BUY_FIRST_ITEM, 0), 1);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), std::make_pair(std::string("You don't have enough money!"), 3.0f));
  }
}

TEST_F(ShopTest, TheHintPointsAtTheFirstAffordableUpgradeInItsOrder) {
  // At level 3 an upgrade costs 450, at level 0 it costs 150 (bomb and grid up here).
  Utils::SetAddCoinProbablyQty(3);
  Utils::SetAddBallProbablyQty(3);
  Utils::SetHLazerProbablyQty(3);
  Utils::SetVLazerProbablyQty(3);
  Utils::SetX2ProbablyQty(3);
  struct Expect {
    int coins;
    // A pointer to member lets the table name a button; it is resolved against the fixture's shop
    // in the loop.
    platform::Ref<platform::GameObject> ShopHud::*button;
    bool addGold;
  };
  // 150 just pays for the bomb and 449 is still one short of the add-coin upgrade. At 450 that one
  // wins because it comes earlier in the order. 149 pays for nothing, so the hint turns to the
  // free-coins button.
  for (const Expect& e : {Expect{150, &ShopHud::Bomb_Prob_Btn, false}, Expect{449, &ShopHud::Bomb_Prob_Btn, false},
                          Expect{450, &ShopHud::AddCoint_Prob_Btn, false}, Expect{149, &ShopHud::RewardBtn, true}}) {
    SetCoins(e.coins);
    // Back to idle first, so a cue left by the previous row can't pass for a new hint.
    tutorial->PlayTutorialIdle();
    shop->CheckRecommenedTutorial();
    EXPECT_EQ(tutorial->cue(), "BuyItem") << e.coins;
    EXPECT_EQ(tutorial->target(), (shop->*e.button).get()) << e.coins;
    EXPECT_TRUE(tutorial->tutorialTextPanel->activeSelf());
    EXPECT_EQ(tutorial->tutorialText->text(), e.addGold ? Lang::TutorialAddGold() : Lang::TutorialUpgrade());
  }

  // An upgrade at its top level has no button: the hint goes on to the next one.
  Utils::SetBombProbablyQty(5);
  SetCoins(150);
  shop->CheckRecommenedTutorial();
  EXPECT_EQ(tutorial->target(), shop->GridUp_Prob_Btn.get());
}

TEST_F(ShopTest, TheHintStopsAfterFourUpgradesAndForBeginnersWhoOpenedTheFreeCoinsPanelOften) {
  struct Case {
    int coins, openedReward, updated;
    bool shown;
  };
  // Highest level 1 (a beginner); 100 coins buy nothing, 1000 buy an upgrade.
  for (const Case& c : {Case{100, 3, 0, true}, Case{100, 4, 0, false}, Case{1000, 4, 0, true},
                        Case{1000, 0, 3, true}, Case{1000, 0, 4, false}, Case{100, 0, 4, false}}) {
    PlayerPrefs::SetInt(PrefKeys::OPENED_REWARD, c.openedReward);
    PlayerPrefs::SetInt(PrefKeys::UPDATED_SMT, c.updated);
    SetCoins(c.coins);
    tutorial->PlayTutorialIdle();
    shop->CheckRecommenedTutorial();
    EXPECT_EQ(tutorial->cue() == "BuyItem", c.shown) << c.coins << " coins, " << c.openedReward << " opened, "
                                                      << c.updated << " upgrades";
  }

  // Four upgrades bought through the shop close the hint for good.
  PlayerPrefs::SetInt(PrefKeys::UPDATED_SMT, 0);
  SetCoins(100000);
  // Each purchase adds one to UPDATED_SMT, so it climbs from 0 to the limit of 4, and the idle cue
  // must then stay in place.
  for (int i = 0; i < 4; ++i) shop->BuyAddCoinProbably();
  tutorial->PlayTutorialIdle();
  shop->CheckRecommenedTutorial();
  EXPECT_EQ(tutorial->cue(), "TutorialIdle");
}

}  // namespace
