/*
 * Shows one level's state on the map and passes a press on. Start draws the button, subscribes
 * refresh to UnlockNewLv and adds the button to the UIManager's LvBtns, from which the Prev and
 * Next chain is built once enough buttons are in. A press goes to SetGoToLevel when the level is
 * open, or to SayLocked when it is not.
 */
#include "story/LevelButton.h"

#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "story/BackGroundAudio.h"
#include "story/DataManager.h"
#include "story/ScaleShake.h"

using Corvane::Volleyra::UIManager;

void LevelButton::Awake() { Btn = gameObject()->GetComponent<platform::Button>(); }

void LevelButton::Start() {
  if (platform::Text* t = text.get()) t->SetText(std::to_string(levelCount));
  refresh();
  if (platform::Button* b = Btn.get()) b->onClick.Subscribe(this, &LevelButton::PLayLevel);
  DataManager* data = DataManager::Instantiate.get();
  UIManager* ui = UIManager::Instantiate.get();
  if (!data || !ui) return;
  data->UnlockNewLv.Subscribe(this, &LevelButton::refresh);
  listening_ = true;
  ui->LvBtns.push_back(this);
  // The last button to start links the whole chain.
  if (static_cast<int>(ui->LvBtns.size()) < data->MaxLevel) return;
  for (const auto& ref : ui->LvBtns) {
    LevelButton* b = ref.get();
    if (!b) continue;
    b->Prev = nullptr;
    b->Next = nullptr;
    for (const auto& other : ui->LvBtns) {
      LevelButton* o = other.get();
      if (!o) continue;
      // The button of level 5 gets level 4 as Prev and level 6 as Next; the ends of the chain keep
      // null. With duplicate numbers the first one in the list wins.
      if (!b->Prev && o->levelCount + 1 == b->levelCount) b->Prev = o;
      if (!b->Next && o->levelCount == b->levelCount + 1) b->Next = o;
    }
  }
}

void LevelButton::OnDestroy() {
  // The flag is set only after a subscription, which Start skips when either manager is absent.
  if (!listening_) return;
  if (DataManager* data = DataManager::Instantiate.get()) data->UnlockNewLv.Unsubscribe(this, &LevelButton::refresh);
}

// The lock object's active flag is the only record of the state; a button without a lock object
// counts as open.
bool LevelButton::isLocked() const { return lockGO && lockGO->activeSelf(); }

void LevelButton::refresh() {
  // The locked look comes first, so it remains when there is no DataManager to ask.
  if (platform::GameObject* lock = lockGO.get()) lock->SetActive(true);
  if (platform::Text* t = text.get()) t->gameObject()->SetActive(false);
  DataManager* data = DataManager::Instantiate.get();
  if (!data) return;
  if (data->HighestLevel >= levelCount) {
    if (platform::GameObject* lock = lockGO.get()) lock->SetActive(false);
    if (platform::Text* t = text.get()) t->gameObject()->SetActive(true);
  }
  if (levelCount == data->CurrentLevel)
    if (UIManager* ui = UIManager::Instantiate.get()) {
      ui->StandingInLv = this;
      ui->NextStepLvBtn = this;
      if (platform::RectTransform* marker = ui->PlayerPos.get()) marker->SetLocalPosition(transform()->localPosition());
    }
  if (ScaleShake* pulse = scaleShake.get()) pulse->SetEnabled(levelCount == data->HighestLevel);
}

void LevelButton::PLayLevel() {
  if (BackGroundAudio* audio = BackGroundAudio::Instantiate.get()) audio->PlayButtonClickedSound();
  if (isLocked()) {
    SayLocked();
    return;
  }
  if (UIManager* ui = UIManager::Instantiate.get()) ui->SetGoToLevel(this);
}

void LevelButton::SayLocked() {
  // A shake from where the button rests, however often it is pressed, and the level that opens it.
  platform::Transform* t = transform();
  if (!shaking_) restPosition_ = t->localPosition();
  // The running shake must end before the position is restored, or it would go on moving the
  // button. shaking_ stays true through a second press, so restPosition_ is not taken again from a
  // displaced button.
  platform::DOKill(t);
  t->SetLocalPosition(restPosition_);
  shaking_ = true;
  // The callback holds a Ref, so a button destroyed during the shake is not touched.
  platform::Ref<LevelButton> self(this);
  platform::DOShakePosition(t, 0.4f, platform::Vector3{14, 0, 0}, 30, 0).OnComplete([self] {
    if (self) self->shaking_ = false;
  });
  const std::string message = Lang::Format(Lang::Format(Lang::LevelLocked(), levelCount - 1), levelCount, 1);
  if (Toast::instance) Toast::instance->ShowMessage(message, 2);
}
