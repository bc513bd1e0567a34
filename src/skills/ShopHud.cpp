/*
 * Turns coins into items and upgrade levels, and keeps the shop's labels in step with both.
 * LoadPrice is the hub: it reads quantities from Utils and prices from GameConfig, fills the
 * labels and stores each upgrade's next price in a field. Every buy handler goes through spend,
 * then LoadPrice runs again if the payment went through. The upgrade handlers charge the stored
 * fields, so LoadPrice has to come before them, which OnEnable starts off.
 */
#include "skills/ShopHud.h"
#include "screens/Lang.h"

#include <string>

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "platform/core/operations.h"
#include "platform/prefs/player_prefs.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "skills/Tutorial.h"

using Corvane::Volleyra::PrefKeys::BUY_FIRST_ITEM;
using Corvane::Volleyra::PrefKeys::UPDATED_SMT;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;

namespace {

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}

std::string GoldText(int amount) { return Lang::GoldText(amount); }

}  // namespace

void ShopHud::OnEnable() { LoadPrice(); }

const platform::OperationTable* ShopHud::Operations() const {
  using platform::OperationTable;
  // Built once and shared by all instances, since the entries refer to member functions and not to
  // an object. Buttons call by these strings, so keep them, odd spelling included, if a method is
  // renamed.
  static const OperationTable table{
      OperationTable::Op("LoadPrice", &ShopHud::LoadPrice),
      OperationTable::Op("CheckRecommenedTutorial", &ShopHud::CheckRecommenedTutorial),
      OperationTable::Op("BuyX2DamageItem", &ShopHud::BuyX2DamageItem),
      OperationTable::Op("BuyVLazerItem", &ShopHud::BuyVLazerItem),
      OperationTable::Op("BuyHLazerItem", &ShopHud::BuyHLazerItem),
      OperationTable::Op("BuyBombItem", &ShopHud::BuyBombItem),
      OperationTable::Op("BuyX2DamageProbably", &ShopHud::BuyX2DamageProbably),
      OperationTable::Op("BuyVLazerProbably", &ShopHud::BuyVLazerProbably),
      OperationTable::Op("BuyHLazerProbably", &ShopHud::BuyHLazerProbably),
      OperationTable::Op("BuyBombProbably", &ShopHud::BuyBombProbably),
      OperationTable::Op("BuyGridUpProbably", &ShopHud::BuyGridUpProbably),
      OperationTable::Op("BuyAddBallProbably", &ShopHud::BuyAddBallProbably),
      OperationTable::Op("BuyAddCoinProbably", &ShopHud::BuyAddCoinProbably),
  };
  return &table;
}

// With price 100 and step 20, qty 0, 1 and 2 give 100, 120 and 140. A qty of -1 is expected and
// gives 80. If the rung falls to zero or below, as with step 100, the base price is used instead.
int ShopHud::getPrice(int price, int step, int qty) {
  int rung = price + step * qty;
  return rung > 0 ? rung : price;
}

// With price 100 and step 20, level 0 costs 80 + 100 = 180 and level 1 costs 100 + 120 = 220. With
// step 100, level 0 uses the fallback and costs 100 + 100 = 200.
int ShopHud::nextLevelPrice(int price, int step, int level) {
  return getPrice(price, step, level - 1) + getPrice(price, step, level);
}

bool ShopHud::checkPrice(int price) const { return Utils::GetCoins() >= price; }

// Needs both UIManager and GameConfig; without either it returns before touching a label or a
// stored price.
void ShopHud::LoadPrice() {
  UIManager* screens = UIManager::Instantiate.get();
  if (!screens) return;
  const GameConfig* config = GameConfig::instance.get();
  if (!config) return;
  const int coins = Utils::GetCoins();
  SetText(Gold, GoldText(coins));
  screens->SetHudCoin(coins);

  SetText(X2Damage_Item_Qty, std::to_string(Utils::GetX2ItemQty()));
  SetText(VLazer_Item_Qty, std::to_string(Utils::GetVLazerItemQty()));
  SetText(HLazer_Item_Qty, std::to_string(Utils::GetHLazerItemQty()));
  SetText(Bomb_Item_Qty, std::to_string(Utils::GetBombItemQty()));

  SetText(X2Damage_Item_Price, GoldText(config->x2DamageItemPrice));
  SetText(VLazer_Item_Price, GoldText(config->vLazerItemPrice));
  SetText(HLazer_Item_Price, GoldText(config->hLazerItemPrice));
  SetText(Bomb_Item_Price, GoldText(config->bombItemPrice));

  struct Upgrade {
    int base, step, level;
    // Refers to the ShopHud field itself, so the loop's assignment reaches the buy handlers
    // although the array is const.
    int& stored;
    platform::Ref<platform::Text>& label;
    platform::Ref<QtyBar>& bar;
    platform::Ref<platform::GameObject>& button;
  };
  // Each row must keep to one upgrade throughout. The rows have the same types, so the compiler
  // can't catch a mix-up.
  const Upgrade upgrades[] = {
      {config->x2DamageProbablyPrice, config->x2DamageProbablyPrice_Step, Utils::GetX2ProbablyQty(),
       _X2Damage_Prob_Price, X2Damage_Prob_Price, X2Damage_Prob_Bar, X2Damage_Prob_Btn},
      {config->vLazerProbablyPrice, config->vLazerProbablyPrice_Step, Utils::GetVLazerProbablyQty(),
       _VLazer_Prob_Price, VLazer_Prob_Price, VLazer_Prob_Bar, VLazer_Prob_Btn},
      {config->hLazerProbablyPrice, config->hLazerProbablyPrice_Step, Utils::GetHLazerProbablyQty(),
       _HLazer_Prob_Price, HLazer_Prob_Price, HLazer_Prob_Bar, HLazer_Prob_Btn},
      {config->bombProbablyPrice, config->bombProbablyPrice_Step, Utils::GetBombProbablyQty(), _Bomb_Prob_Price,
       Bomb_Prob_Price, Bomb_Prob_Bar, Bomb_Prob_Btn},
      {config->gridUpProbablyPrice, config->gridUpProbablyPrice_Step, Utils::GetGridUpProbablyQty(),
       _GridUp_Prob_Price, GridUp_Prob_Price, GridUp_Prob_Bar, GridUp_Prob_Btn},
      {config->addBallProbablyPrice, config->addBallProbablyPrice_Step, Utils::GetAddBallProbablyQty(),
       _AddBall_Prob_Price, AddBall_Prob_Price, AddBall_Prob_Bar, AddBall_Prob_Btn},
      {config->addCoinProbablyPrice, config->addCoinProbablyPrice_Step, Utils::GetAddCoinProbablyQty(),
       _AddCoint_Prob_Price, AddCoint_Prob_Price, AddCoint_Prob_Bar, AddCoint_Prob_Btn},
  };
  for (const Upgrade& u : upgrades) {
    // The label is written from the stored number, so it shows what the handler will charge.
    u.stored = nextLevelPrice(u.base, u.step, u.level);
    SetText(u.label, GoldText(u.stored));
    if (QtyBar* bar = u.bar.get()) bar->SetQty(u.level);
    // At the top level the button goes, though the price is still worked out and written.
    if (platform::GameObject* button = u.button.get()) button->SetActive(u.level < Utils::MaxProbablyLevel);
  }

  // The skill bar shows the same item stock, so a purchase has to reach its labels too.
  if (SkillHud* skills = screens->SkillHud.get()) skills->UpdateSkills();
}

void ShopHud::notEnough() {
  if (UIManager* screens = UIManager::Instantiate.get()) screens->ShowReward(true);
  if (Toast::instance) Toast::instance->ShowMessage(Lang::NotEnoughMoney(), 3);
}

// get and set must be a pair for the same quantity: a stock of 2 becomes 3, then the price leaves
// the balance. Refreshing the labels is left to the callers.
bool ShopHud::spend(int price, int (*get)(), void (*set)(int)) {
  // Set before the balance check, so an attempt that falls short counts too.
  PlayerPrefs::SetInt(BUY_FIRST_ITEM, 1);
  if (!checkPrice(price)) {
    notEnough();
    return false;
  }
  set(get() + 1);
  Utils::AddCoins(-price);
  if (Toast::instance) Toast::instance->ShowMessage("-" + GoldText(price), 2);
  return true;
}

// Items have a flat price, so the refresh here matters for the stock and the balance.
void ShopHud::buyItem(int price, int (*get)(), void (*set)(int)) {
  if (spend(price, get, set)) LoadPrice();
}

// UPDATED_SMT counts the upgrades paid for, starting from 0 when the key is missing. LoadPrice
// comes last so that the next press is charged the following level's price, not the one just paid.
void ShopHud::buyUpgrade(int price, int (*get)(), void (*set)(int)) {
  if (!spend(price, get, set)) return;
  PlayerPrefs::SetInt(UPDATED_SMT, PlayerPrefs::GetInt(UPDATED_SMT, 0) + 1);
  LoadPrice();
}

namespace {
int ItemPrice(int GameConfig::*field) { return GameConfig::instance ? (*GameConfig::instance).*field : 0; }
}  // namespace

void ShopHud::BuyX2DamageItem() {
  buyItem(ItemPrice(&GameConfig::x2DamageItemPrice), &Utils::GetX2ItemQty, &Utils::SetX2ItemQty);
}
void ShopHud::BuyVLazerItem() {
  buyItem(ItemPrice(&GameConfig::vLazerItemPrice), &Utils::GetVLazerItemQty, &Utils::SetVLazerItemQty);
}
void ShopHud::BuyHLazerItem() {
  buyItem(ItemPrice(&GameConfig::hLazerItemPrice), &Utils::GetHLazerItemQty, &Utils::SetHLazerItemQty);
}
void ShopHud::BuyBombItem() {
  buyItem(ItemPrice(&GameConfig::bombItemPrice), &Utils::GetBombItemQty, &Utils::SetBombItemQty);
}

// The upgrade handlers take the field LoadPrice filled and work out no price of their own.
void ShopHud::BuyX2DamageProbably() {
  buyUpgrade(_X2Damage_Prob_Price, &Utils::GetX2ProbablyQty, &Utils::SetX2ProbablyQty);
}
void ShopHud::BuyVLazerProbably() {
  buyUpgrade(_VLazer_Prob_Price, &Utils::GetVLazerProbablyQty, &Utils::SetVLazerProbablyQty);
}
void ShopHud::BuyHLazerProbably() {
  buyUpgrade(_HLazer_Prob_Price, &Utils::GetHLazerProbablyQty, &Utils::SetHLazerProbablyQty);
}
void ShopHud::BuyBombProbably() {
  buyUpgrade(_Bomb_Prob_Price, &Utils::GetBombProbablyQty, &Utils::SetBombProbablyQty);
}
void ShopHud::BuyGridUpProbably() {
  buyUpgrade(_GridUp_Prob_Price, &Utils::GetGridUpProbablyQty, &Utils::SetGridUpProbablyQty);
}
void ShopHud::BuyAddBallProbably() {
  buyUpgrade(_AddBall_Prob_Price, &Utils::GetAddBallProbablyQty, &Utils::SetAddBallProbablyQty);
}
void ShopHud::BuyAddCoinProbably() {
  buyUpgrade(_AddCoint_Prob_Price, &Utils::GetAddCoinProbablyQty, &Utils::SetAddCoinProbablyQty);
}

void ShopHud::CheckRecommenedTutorial() {
  // Comes first because the rows below copy the stored prices.
  LoadPrice();
  Tutorial* tutorial = Tutorial::Instantite.get();
  if (!tutorial) return;
  // An upgrade already at its top level has no button to point at, so it is passed over.
  struct Hint {
    int price, level;
    platform::Ref<platform::GameObject>& button;
  };
  // The order is the priority: the first affordable row wins, even if a later one is cheaper.
  const Hint order[] = {
      {_AddCoint_Prob_Price, Utils::GetAddCoinProbablyQty(), AddCoint_Prob_Btn},
      {_AddBall_Prob_Price, Utils::GetAddBallProbablyQty(), AddBall_Prob_Btn},
      {_HLazer_Prob_Price, Utils::GetHLazerProbablyQty(), HLazer_Prob_Btn},
      {_VLazer_Prob_Price, Utils::GetVLazerProbablyQty(), VLazer_Prob_Btn},
      {_Bomb_Prob_Price, Utils::GetBombProbablyQty(), Bomb_Prob_Btn},
      {_GridUp_Prob_Price, Utils::GetGridUpProbablyQty(), GridUp_Prob_Btn},
      {_X2Damage_Prob_Price, Utils::GetX2ProbablyQty(), X2Damage_Prob_Btn},
  };
  for (const Hint& h : order) {
    if (h.level < Utils::MaxProbablyLevel && checkPrice(h.price)) {
      tutorial->PlayUpgradeRecommend(h.button.get(), false);
      return;
    }
  }
  // Reached when each upgrade is either too dear or at its top level.
  tutorial->PlayUpgradeRecommend(RewardBtn.get(), true);
}
