#pragma once
// The shop: coins buy skill items (added to the skill bar's stock) and permanent upgrades that
// raise how often the board makes each kind of pickup or super cell. An upgrade has five levels;
// its price climbs a ladder with the level already bought.
#include "platform/core/engine.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "skills/QtyBar.h"

class ShopHud : public platform::ComponentOf<ShopHud> {
 public:
  // Labels, bars and buttons, set with the scene.
  platform::Ref<platform::Text> X2Damage_Item_Price, VLazer_Item_Price, HLazer_Item_Price, Bomb_Item_Price;
  platform::Ref<platform::Text> X2Damage_Prob_Price, VLazer_Prob_Price, HLazer_Prob_Price, Bomb_Prob_Price,
      GridUp_Prob_Price, AddBall_Prob_Price, AddCoint_Prob_Price;
  platform::Ref<platform::Text> X2Damage_Item_Qty, VLazer_Item_Qty, HLazer_Item_Qty, Bomb_Item_Qty;
  platform::Ref<platform::Text> Gold;
  platform::Ref<QtyBar> X2Damage_Prob_Bar, VLazer_Prob_Bar, HLazer_Prob_Bar, Bomb_Prob_Bar, GridUp_Prob_Bar,
      AddBall_Prob_Bar, AddCoint_Prob_Bar;
  platform::Ref<platform::GameObject> X2Damage_Prob_Btn, VLazer_Prob_Btn, HLazer_Prob_Btn, Bomb_Prob_Btn,
      GridUp_Prob_Btn, AddBall_Prob_Btn, AddCoint_Prob_Btn;

  // Price of each upgrade's next level, from the last LoadPrice; the buy handlers charge exactly this.
  int _X2Damage_Prob_Price = 0, _VLazer_Prob_Price = 0, _HLazer_Prob_Price = 0, _Bomb_Prob_Price = 0,
      _GridUp_Prob_Price = 0, _AddBall_Prob_Price = 0, _AddCoint_Prob_Price = 0;

  // The free-coins button, where the hint points when nothing is affordable.
  platform::Ref<platform::GameObject> RewardBtn;
  platform::Ref<platform::ScrollRect> ScrollRectItems;

  // Labels and stored prices are refreshed whenever the shop comes up, however it was opened.
  void OnEnable() override;
  // The buy buttons call the handlers by name.
  const platform::OperationTable* Operations() const override;

  void LoadPrice();
  static int getPrice(int price, int step, int qty);
  // The next level's price of an upgrade at `level`: two rungs of the ladder.
  static int nextLevelPrice(int price, int step, int level);
  bool checkPrice(int price) const;
  void CheckRecommenedTutorial();

  void BuyX2DamageItem();
  void BuyVLazerItem();
  void BuyHLazerItem();
  void BuyBombItem();
  void BuyX2DamageProbably();
  void BuyVLazerProbably();
  void BuyHLazerProbably();
  void BuyBombProbably();
  void BuyGridUpProbably();
  void BuyAddBallProbably();
  void BuyAddCoinProbably();

 private:
  // One unit for `price`: false (and the free-coins panel) when the balance falls short.
  bool spend(int price, int (*get)(), void (*set)(int));
  void buyItem(int price, int (*get)(), void (*set)(int));
  void buyUpgrade(int price, int (*get)(), void (*set)(int));
  void notEnough();
};
