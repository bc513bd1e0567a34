/*
 * Writes the balance to the text label on the same object when enabled, catching changes missed
 * while unsubscribed, then repeats it on onCoinAdded events until disabled.
 */
#include "skills/CoinBallance.h"

#include <string>

#include "board/Utils.h"
#include "platform/ui/text.h"

using Corvane::Volleyra::Utils;

void CoinBallance::OnEnable() {
  UpdateCoinUI();
  Utils::onCoinAdded.Subscribe(this, &CoinBallance::UpdateCoinUI);
}

void CoinBallance::OnDisable() { Utils::onCoinAdded.Unsubscribe(this, &CoinBallance::UpdateCoinUI); }

void CoinBallance::UpdateCoinUI() {
  if (auto* label = gameObject()->GetComponent<platform::Text>()) label->SetText(std::to_string(Utils::GetCoins()));
}
