/*
 * Builds the economy scene in code, wiring by hand the references that the shop, skill bar,
 * tutorial and screen controller need. Configuration and panels come first, then the components
 * that point to them, and the screen controller last because it refers to the reward panel, the
 * skill bar and the shop. A single step at the end lets the components start with everything in
 * place. Tests then call the shop directly and read the effects from labels, saved values and the
 * toast queue.
 */
#include "economy_fixture.h"

namespace testsupport {

using platform::GameObject;
using platform::RectTransform;
using platform::Text;

void EconomyTest::SetUp() {
  EngineTest::SetUp();
  GameObject* configObject = Make("GameConfig");
  config = configObject->AddComponent<GameConfig>();
  // The worked example's ladder for every upgrade, and round item prices.
  config->x2DamageItemPrice = 20;
  config->vLazerItemPrice = 30;
  config->hLazerItemPrice = 30;
  config->bombItemPrice = 40;
  // Pointers to members let one loop set the same field kind for all seven upgrades. A new upgrade
  // needs an entry both here and in the step loop below.
  for (int GameConfig::*price : {&GameConfig::x2DamageProbablyPrice, &GameConfig::vLazerProbablyPrice,
                                 &GameConfig::hLazerProbablyPrice, &GameConfig::bombProbablyPrice,
                                 &GameConfig::gridUpProbablyPrice, &GameConfig::addBallProbablyPrice,
                                 &GameConfig::addCoinProbablyPrice})
    config->*price = 100;
  // Base 100 with step 50 gives 150, 250, 350, 450 and 550 for levels 0 to 4, the figures the shop
  // tests rely on.
  for (int GameConfig::*step : {&GameConfig::x2DamageProbablyPrice_Step, &GameConfig::vLazerProbablyPrice_Step,
                                &GameConfig::hLazerProbablyPrice_Step, &GameConfig::bombProbablyPrice_Step,
                                &GameConfig::gridUpProbablyPrice_Step, &GameConfig::addBallProbablyPrice_Step,
                                &GameConfig::addCoinProbablyPrice_Step})
    config->*step = 50;

  canvas = Make("Canvas");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<RectTransform>();
  auto panel = [&](const char* name) {
    GameObject* go = Make(name, canvas->transform());
    go->AddComponent<RectTransform>();
    return go;
  };
  rewardPanel = panel("Reward");
  // Starts closed, so a test that finds it open knows that a purchase attempt opened it.
  rewardPanel->SetActive(false);
  // This toast gets no background or label of its own; the tests look at its queue, not at its
  // picture.
  Make("Toast", canvas->transform())->AddComponent<platform::RectTransform>()->gameObject()->AddComponent<Toast>();

  GameObject* tutorialObject = panel("Tutorial");
  tutorial = tutorialObject->AddComponent<Tutorial>();
  GameObject* hand = panel("Hand");
  hand->transform()->SetParent(tutorialObject->transform(), false);
  tutorial->SetHand(RectTransform::Of(hand));
  GameObject* textPanel = panel("TutorialTextPanel");
  tutorial->tutorialTextPanel = textPanel;
  tutorial->tutorialText = Make("TutorialText", textPanel->transform())->AddComponent<Text>();
  // Starts hidden; the hint tests expect it to be active once the tutorial points at something.
  textPanel->SetActive(false);

  GameObject* skillObject = panel("SkillHud");
  skills = skillObject->AddComponent<SkillHud>();
  // Loops over the addresses of the four fields, so each assignment fills in the skill bar itself
  // and not a copy.
  for (auto* label : {&skills->X2Qty, &skills->BombQty, &skills->VLazerQty, &skills->HLazerQty})
    *label = Make("Qty", skillObject->transform())->AddComponent<Text>();

  GameObject* shopObject = panel("Shop");
  // Switched off before the shop component is added, so that it does not come alive with empty
  // labels. Nothing in this method switches it on again.
  shopObject->SetActive(false);
  shop = shopObject->AddComponent<ShopHud>();
  // Takes the field by reference: creating the label and wiring it to the shop are one step.
  auto label = [&](platform::Ref<Text>& field, const char* name) {
    field = Make(name, shopObject->transform())->AddComponent<Text>();
  };
  label(shop->Gold, "Gold");
  label(shop->X2Damage_Item_Price, "X2Damage_Item_Price");
  label(shop->VLazer_Item_Price, "VLazer_Item_Price");
  label(shop->HLazer_Item_Price, "HLazer_Item_Price");
  label(shop->Bomb_Item_Price, "Bomb_Item_Price");
  label(shop->X2Damage_Item_Qty, "X2Damage_Item_Qty");
  label(shop->VLazer_Item_Qty, "VLazer_Item_Qty");
  label(shop->HLazer_Item_Qty, "HLazer_Item_Qty");
  label(shop->Bomb_Item_Qty, "Bomb_Item_Qty");
  // The members are references into the shop, so assigning u.bar or u.button below writes the
  // shop's own field.
  struct Upgrade {
    const char* name;
    platform::Ref<Text>& price;
    platform::Ref<QtyBar>& bar;
    platform::Ref<GameObject>& button;
  };
  Upgrade upgrades[] = {
      {"X2Damage", shop->X2Damage_Prob_Price, shop->X2Damage_Prob_Bar, shop->X2Damage_Prob_Btn},
      {"VLazer", shop->VLazer_Prob_Price, shop->VLazer_Prob_Bar, shop->VLazer_Prob_Btn},
      {"HLazer", shop->HLazer_Prob_Price, shop->HLazer_Prob_Bar, shop->HLazer_Prob_Btn},
      {"Bomb", shop->Bomb_Prob_Price, shop->Bomb_Prob_Bar, shop->Bomb_Prob_Btn},
      {"GridUp", shop->GridUp_Prob_Price, shop->GridUp_Prob_Bar, shop->GridUp_Prob_Btn},
      {"AddBall", shop->AddBall_Prob_Price, shop->AddBall_Prob_Bar, shop->AddBall_Prob_Btn},
      {"AddCoint", shop->AddCoint_Prob_Price, shop->AddCoint_Prob_Bar, shop->AddCoint_Prob_Btn},
  };
  // The name is the prefix of the object names: "VLazer" gives VLazer_Prob_Price, VLazer_Prob_Bar
  // and VLazer_Prob_Btn.
  for (Upgrade& u : upgrades) {
    std::string n = u.name;
    label(u.price, (n + "_Prob_Price").c_str());
    GameObject* barObject = Make(n + "_Prob_Bar", shopObject->transform());
    auto* bar = barObject->AddComponent<QtyBar>();
    // Five marks, one for each level up to the top one.
    for (int i = 0; i < 5; ++i) {
      GameObject* mark = Make("Mark", barObject->transform());
      mark->AddComponent<RectTransform>();
      bar->img.emplace_back(mark->AddComponent<platform::Image>());
    }
    u.bar = bar;
    u.button = Make(n + "_Prob_Btn", shopObject->transform());
  }
  shop->RewardBtn = Make("RewardBtn", shopObject->transform());

  GameObject* uiObject = Make("UIManager");
  ui = uiObject->AddComponent<Corvane::Volleyra::UIManager>();
  ui->reward = RectTransform::Of(rewardPanel);
  ui->hudCoin = Make("HudCoin", canvas->transform())->AddComponent<Text>();
  ui->SkillHud = skills;
  ui->ShopHud = shop;
  Step();
}

// Puts the toast on screen and the waiting ones into one list, as pairs of text and seconds. While
// "a" is showing and "b" waits, the result is a, b, so back() is the newest toast.
std::vector<std::pair<std::string, float>> EconomyTest::Toasts() const {
  std::vector<std::pair<std::string, float>> out;
  // Without a toast component the list is empty.
  if (!Toast::instance) return out;
  // The current toast counts only while it is showing; otherwise the list begins with the waiting
  // ones.
  if (Toast::instance->isShowing) out.emplace_back(Toast::instance->current().msg, Toast::instance->current().time);
  for (const auto& t : Toast::instance->pending()) out.emplace_back(t.msg, t.time);
  return out;
}

}  // namespace testsupport
