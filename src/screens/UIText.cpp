/*
 * Looks up every fixed text when the component starts and copies it into the labels, with labels
 * that share a wording filled from one lookup. The labels keep plain strings, so a later language
 * change shows only if `Start` runs again.
 */
#include "screens/UIText.h"

#include "platform/ui/text.h"
#include "screens/Lang.h"

namespace {
// An unassigned label is skipped here, so `Start` needs no tests of its own.
void Fill(const UIText::TextRef& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}
}  // namespace

void UIText::Start() {
  Fill(Story, Lang::Story());
  Fill(Survival, Lang::Survival());
  for (const TextRef* l : {&Shop, &GOShop, &PauseShop}) Fill(*l, Lang::Shop());
  for (const TextRef* l : {&AddGold, &ShopAddGold}) Fill(*l, Lang::AddGold());
  Fill(RateUs, Lang::RateUs());
  Fill(Replay, Lang::Replay());
  Fill(Respaw, Lang::Respaw());
  for (const TextRef* l : {&MainMenu, &WinMainMenu, &PauseMainmenu}) Fill(*l, Lang::MainMenu());
  Fill(EndGameHint, Lang::EndGameHint());
  for (const TextRef* l : {&WinContinue, &PauseContinue}) Fill(*l, Lang::Continue());
  Fill(AddCoinProb, Lang::AddCoinProb());
  Fill(AddBallProb, Lang::AddBallProb());
  Fill(HLazerProb, Lang::HLazerProb());
  Fill(VLazerProb, Lang::VLazerProb());
  Fill(BombProb, Lang::BombProb());
  Fill(GridUpProb, Lang::GridUpProb());
  Fill(X2Prob, Lang::X2Prob());
  Fill(HLazerItem, Lang::HLazerItem());
  Fill(VLazerItem, Lang::VLazerItem());
  Fill(BombItem, Lang::BombItem());
  Fill(X2Item, Lang::X2Item());
  Fill(WatchAds, Lang::WatchAds());
  Fill(MoreGame, Lang::MoreGame());
  Fill(RUTitle, Lang::RUTitle());
  Fill(RUContent, Lang::RUContent());
  Fill(RURateUs, Lang::RURateUs());
  Fill(RULater, Lang::RULater());
  // Entries must be added before `Start` runs. One without a text function is passed over, since
  // calling an empty `std::function` throws.
  for (const Extra& e : extras)
    if (e.text) Fill(e.label, e.text());
}
