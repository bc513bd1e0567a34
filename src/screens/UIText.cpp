/*
 * Fills the scene's labels from the language table at start, then listens for language changes to
 * keep them current. Both paths use the same fill, which writes the named labels first and the
 * extra ones after them. On a change the run-time labels' own callbacks run last, and the
 * subscription ends when the component is destroyed.
 */
#include "screens/UIText.h"

#include "platform/ui/text.h"
#include "screens/Lang.h"

namespace {
void Put(const UIText::TextRef& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}
}  // namespace

void UIText::Start() {
  Fill();
  // The flag stops a second call from subscribing twice. The handler captures this object, so
  // OnDestroy has to remove it.
  if (!listening_) Lang::Changed.Subscribe(this, [this] {
    Fill();
    for (const auto& r : relabel)
      if (r) r();
  });
  listening_ = true;
}

void UIText::OnDestroy() {
  if (listening_) Lang::Changed.Unsubscribe(this);
  listening_ = false;
}

void UIText::Fill() {
  Put(Story, Lang::Story());
  Put(Survival, Lang::Survival());
  for (const TextRef* l : {&Shop, &GOShop, &PauseShop}) Put(*l, Lang::Shop());
  for (const TextRef* l : {&AddGold, &ShopAddGold}) Put(*l, Lang::AddGold());
  Put(RateUs, Lang::RateUs());
  Put(Replay, Lang::Replay());
  Put(Respaw, Lang::Respaw());
  for (const TextRef* l : {&MainMenu, &WinMainMenu, &PauseMainmenu}) Put(*l, Lang::MainMenu());
  Put(EndGameHint, Lang::EndGameHint());
  for (const TextRef* l : {&WinContinue, &PauseContinue}) Put(*l, Lang::Continue());
  Put(AddCoinProb, Lang::AddCoinProb());
  Put(AddBallProb, Lang::AddBallProb());
  Put(HLazerProb, Lang::HLazerProb());
  Put(VLazerProb, Lang::VLazerProb());
  Put(BombProb, Lang::BombProb());
  Put(GridUpProb, Lang::GridUpProb());
  Put(X2Prob, Lang::X2Prob());
  Put(HLazerItem, Lang::HLazerItem());
  Put(VLazerItem, Lang::VLazerItem());
  Put(BombItem, Lang::BombItem());
  Put(X2Item, Lang::X2Item());
  Put(WatchAds, Lang::WatchAds());
  Put(MoreGame, Lang::MoreGame());
  Put(RUTitle, Lang::RUTitle());
  Put(RUContent, Lang::RUContent());
  Put(RURateUs, Lang::RURateUs());
  Put(RULater, Lang::RULater());
  // An entry without a text function is skipped, because calling an empty std::function throws.
  for (const Extra& e : extras)
    if (e.text) Put(e.label, e.text());
}
