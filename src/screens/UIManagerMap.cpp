// The screen controller's level map and story board: the mode buttons of the title card, the
// map's slide and its marker walk, and the story pages with their letterbox bars.
#include <cmath>
#include <cstdint>
#include <utility>

#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Utils.h"
#include "platform/device/date_time.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/ShopHud.h"
#include "skills/Tutorial.h"
#include "story/DataManager.h"
#include "story/LevelButton.h"

namespace Corvane::Volleyra {

namespace {
// Fields the scene leaves unassigned are skipped, so the callers below need no null checks of
// their own.
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
platform::Transform* TransformOf(const platform::Ref<platform::GameObject>& object) {
  return object ? object->transform() : nullptr;
}
// Whether more than `wait` has passed since the time stamp under `key` (text that does not parse
// counts as long ago).
bool WaitedSince(const char* key, std::int64_t wait) {
  // A key that was never written reads as "0", which puts the last time far in the past, so the
  // first check passes.
  std::int64_t last = platform::DateTime::ParseTicks(platform::PlayerPrefs::GetString(key, "0"));
  return last + wait < platform::DateTime::Now().Ticks();
}
// Opens the letterbox by bringing both bars to a vertical scale of 1; HideStory closes it by
// growing them to 6. `done` hangs on the bottom bar alone so that it runs once, and it runs
// immediately when there is no bottom bar, so the story still goes on.
void OpenBars(UIManager& ui, float seconds, std::function<void()> done) {
  platform::Transform* top = TransformOf(ui.StoryBlackBarTop);
  platform::Transform* bottom = TransformOf(ui.StoryBlackBarBottom);
  if (top) platform::DOScaleY(top, 1, seconds).SetDelay(0.5f);
  if (bottom) {
    auto tween = platform::DOScaleY(bottom, 1, seconds).SetDelay(0.5f);
    if (done) tween.OnComplete(std::move(done));
  } else if (done) {
    done();
  }
}
}  // namespace

// Returns the first button with that level number, or null when none has it; empty slots in the
// list are passed over.
LevelButton* UIManager::buttonOf(int level) const {
  for (const auto& b : LvBtns)
    if (b && b->levelCount == level) return b.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Mode buttons

void UIManager::StoryBtnClick() {
  Show(hudScorePanel, false);
  if (budCurrentLevel) budCurrentLevel->gameObject()->SetActive(true);
  if (EnermyHealthSlider) EnermyHealthSlider->gameObject()->SetActive(true);
  OpenLvMap();
  // SetGoToLevel sets the level label and the difficulty only in Story mode, so the mode has to be
  // in place before a level is pressed.
  if (GameManager* gm = GameManager::Instantiate.get()) gm->Mode = GameManager::GameMode::Story;
}

void UIManager::SurvivalBtnClick() {
  GameManager* gm = GameManager::Instantiate.get();
  if (gm) {
    gm->Mode = GameManager::GameMode::Survival;
    gm->SetDefaultSurvivalDifficult();
  }
  // A score from an earlier run starts from nothing.
  SetHUDCurrentScore(0);
  int highest = Utils::GetHighestLevel();
  // While the highest level is still 1 there is nothing to choose from, so level 1 is taken
  // without a draw.
  int level = highest > 1 ? platform::Random::Range(1, highest) : 1;
  if (DataManager* data = DataManager::Instantiate.get()) data->SelectLevel(level);
  if (EnermyHealthSlider) EnermyHealthSlider->gameObject()->SetActive(false);
  if (budCurrentLevel) budCurrentLevel->gameObject()->SetActive(false);
  Show(hudScorePanel, true);
}

void UIManager::SurvivalLockBtnClick() {
  int at = GameConfig::instance ? GameConfig::instance->UnlockSurvivalAtLevel : 0;
  std::string message = Lang::Format(Lang::SurvivalLocked(), at);
  if (Toast::instance) Toast::instance->ShowMessage(message, 2);
}

// ---------------------------------------------------------------------------------------------
// The map

void UIManager::OpenLvMap() {
  // The field is emptied before the function runs, so the decoration is made once however often
  // the map opens.
  if (mapDecoration) std::exchange(mapDecoration, nullptr)();
  Show(levelMap, true);
  Show(closeMapBtn, true);
  // Releases the lock SetGoToLevel takes; without this the buttons would ignore presses on the
  // next visit.
  lockBtnLevel = false;
  // A step or delay still pending from an earlier opening holds the old number, finds that it no
  // longer matches and stops, instead of moving the marker or selecting a level now.
  ++walkId_;
  openMapTimes += 1;
  DataManager* data = DataManager::Instantiate.get();
  if (LevelButton* here = data ? buttonOf(data->CurrentLevel) : nullptr) {
    if (platform::RectTransform* t = platform::RectTransform::Of(here->gameObject())) SnapTo(t);
    // The local position is copied as it is, so the marker and the level buttons must share one
    // parent space.
    if (PlayerPos) PlayerPos->SetLocalPosition(here->transform()->localPosition());
    StandingInLv = here;
    // gotoLv starts by copying this field into StandingInLv, so both must name the button under
    // the marker before a walk begins.
    NextStepLvBtn = here;
  }
  int highest = data ? data->HighestLevel : Utils::GetHighestLevel();
  platform::Ref<UIManager> self(this);
  if (platform::Transform* map = TransformOf(levelMap)) {
    auto slide = platform::DOLocalMoveX(map, 0, PopupDuration);
    // What follows the slide depends on progress: at highest level 1 the story opens, from 2 on
    // the shop does. A value below 1 opens neither.
    if (highest == 1) {
      slide.OnComplete([self] {
        if (UIManager* ui = self.get()) ui->showStory();
      });
      if (Tutorial* hand = Tutorial::Instantite.get()) hand->gameObject()->SetActive(true);
    } else {
      slide.OnComplete([self, highest] {
        if (UIManager* ui = self.get(); ui && ui->ShopHud && highest > 1) ui->DisplayShop(true);
      });
    }
  }
  // Before level 6 is reached, opening the map brings neither an interstitial nor a rating
  // request.
  if (highest < 6) return;
  ShowInterstitialIfDue();
  ShowRateUsIfDue();
}

void UIManager::ShowInterstitialIfDue() {
  // OpenLvMap has already counted this opening, so the first one arrives here as 1 and is spared.
  // Later ones also need more than three minutes since the stamp.
  if (openMapTimes <= 1 || !WaitedSince(PrefKeys::SHOW_INTERSTITIAL_ADS, 3 * platform::TimeSpan::TicksPerMinute)) return;
  if (AdManager* ads = AdManager::singleton.get()) ads->ShowInterstitial();
  // Restarts the three-minute wait. The stamp is kept in the preferences, so the wait carries over
  // a restart, while openMapTimes starts again from 0.
  platform::PlayerPrefs::SetString(PrefKeys::SHOW_INTERSTITIAL_ADS, std::to_string(platform::DateTime::Now().Ticks()));
}

void UIManager::ShowRateUsIfDue() {
  if (platform::PlayerPrefs::GetInt(PrefKeys::ISRATED, 0) != 0) return;
  if (!WaitedSince(PrefKeys::SHOW_RATED_TIME, 10 * platform::TimeSpan::TicksPerMinute)) return;
  showRateUs(true);
}

void UIManager::CloseLvMap() {
  platform::Transform* map = TransformOf(levelMap);
  if (!map) return;
  platform::Ref<platform::GameObject> mapObject = levelMap;
  // The map is switched off only when the slide ends, so it stays visible while moving out. The
  // callback holds the map itself and does not need the controller.
  platform::DOLocalMoveX(map, levelMapStartXPos, PopupDuration).OnComplete([mapObject] {
    if (platform::GameObject* m = mapObject.get()) m->SetActive(false);
  });
}

void UIManager::LeaveLvMap() {
  CloseLvMap();
  // Opened from a won or lost fight, the map has no title card under it: leaving it goes there,
  // as the main menu button would, instead of onto an empty board.
  if (titlecard && !titlecard->gameObject()->activeSelf()) OnMainMenuButton();
}

void UIManager::NextLv() {
  // The level-won panel is done with: closing the shop over the map must not bring it back.
  DisplayWin(false);
  if (AllLevelsPassed()) showStoryEnd();
  OpenLvMap();
}

bool UIManager::AllLevelsPassed() {
  // The highest level goes past the last one only when the last one is won.
  DataManager* data = DataManager::Instantiate.get();
  // MaxLevel must be positive, or a level count still at 0 would make a new player's level 1 look
  // like a finished game. With 40 levels, a highest level of 40 is not enough; 41 is.
  return data && data->MaxLevel > 0 && Utils::GetHighestLevel() > data->MaxLevel;
}

void UIManager::SnapTo(platform::RectTransform* target) {
  platform::ScrollRect* view = _scrollRectComponent.get();
  platform::RectTransform* content = _container.get();
  if (!target || !view || !content) return;
  // The target is measured with the content unscrolled, and the forced canvas update brings the
  // layout up to date first. Otherwise the old scroll offset would enter the result.
  content->SetAnchoredPosition({0, 0});
  platform::Canvas::ForceUpdateCanvases();
  platform::Transform* space = view->transform();
  float ty = space->InverseTransformPoint(target->transform()->position()).y;
  float oy = space->InverseTransformPoint(space->position()).y;
  // Shifts the content by the target's distance from the view's pivot, both measured in the view's
  // space. A target at -300 with the pivot at 0 moves the content to 300. The x offset returns to
  // 0.
  content->SetAnchoredPosition({0, oy - ty});
}

void UIManager::scrollToLevel(int level) {
  if (LevelButton* b = buttonOf(level))
    if (platform::RectTransform* t = platform::RectTransform::Of(b->gameObject())) SnapTo(t);
}

void UIManager::SetGoToLevel(LevelButton* lv) {
  // StepBack leaves the map only while this button is shown, so hiding it also keeps the back key
  // from interrupting the walk.
  Show(closeMapBtn, false);
  if (lockBtnLevel || !lv) return;
  lockBtnLevel = true;
  GotoTargetLv = lv;
  isFollowPlayer = true;
  LevelButton* standing = StandingInLv.get();
  int steps = standing ? std::abs(lv->levelCount - standing->levelCount) : 0;
  // Despite its name this is the duration of one step in seconds, so the whole walk takes the same
  // time at any distance. From level 2 to level 5 there are 3 steps of 1.5 / 3 = 0.5 seconds.
  if (steps > 0) realPlayerMoveSpeed = playerMoveSpeed / static_cast<float>(steps);
  gotoLv();
  if (GameManager* gm = GameManager::Instantiate.get(); gm && gm->Mode == GameManager::GameMode::Story) {
    if (budCurrentLevel) budCurrentLevel->SetText(Lang::LevelText(lv->levelCount));
    gm->SetDifficulty(lv->levelCount);
  }
}

// Walks the marker one button per call: each move's completion calls this again until the standing
// button has the target's level number. Only then does it pause, select the level and leave the
// map.
platform::Async UIManager::gotoLv() {
  platform::Ref<UIManager> self(this);
  const int walk = walkId_;
  // NextStepLvBtn is the button the last move ended on, or the one OpenLvMap put the marker on.
  StandingInLv = NextStepLvBtn;
  LevelButton* target = GotoTargetLv.get();
  LevelButton* standing = StandingInLv.get();
  if (!target || !standing) co_return;
  if (target->levelCount != standing->levelCount) {
    LevelButton* next = target->levelCount > standing->levelCount ? standing->Next.get() : standing->Prev.get();
    if (!next || !PlayerPos) co_return;  // a broken chain ends the walk where it is
    NextStepLvBtn = next;
    platform::DOLocalMove(PlayerPos->transform(), next->transform()->localPosition(), realPlayerMoveSpeed)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self, walk] {
          if (UIManager* ui = self.get(); ui && ui->walkId_ == walk) ui->gotoLv();
        });
    co_return;
  }
  // Everything used after this wait is fetched again, because meanwhile the controller may have
  // gone or the map may have been opened anew.
  co_await platform::Delay(750);
  UIManager* ui = self.get();
  if (!ui || ui->walkId_ != walk) co_return;
  DataManager* data = DataManager::Instantiate.get();
  LevelButton* arrived = ui->GotoTargetLv.get();
  if (!data || !arrived) co_return;
  int level = arrived->levelCount;
  data->SelectLevel(level);
  ui->DisplayWin(false);
  // Replaying level 1 with later levels reached shows the story first and leaves the map open;
  // HideStory then does the closing, told by isReplayLevel1. While the highest level is 1, opening
  // the map has already shown the story.
  if (level != 1 || data->HighestLevel == 1) {
    ui->isReplayLevel1 = false;
    ui->isFollowPlayer = false;
    ui->realPlayerMoveSpeed = ui->playerMoveSpeed;
    ui->CloseLvMap();
  } else {
    ui->showStory();
    ui->isReplayLevel1 = true;
  }
}

// ---------------------------------------------------------------------------------------------
// The story board

void UIManager::showStory() {
  storyClosing_ = false;
  // The story always opens on its first page.
  if (platform::RectTransform* strip = StoryContent.get()) {
    // The first page's height is taken once, before any page has been turned; on a later opening
    // the strip may stand on another page.
    if (!storyFirstPageKnown_) {
      storyFirstPageY_ = strip->localPosition().y;
      storyFirstPageKnown_ = true;
    }
    // A page turn still running would drag the strip away from the first page again. Its
    // completion can't be counted on once it is stopped, so IsStoryRolling is cleared by hand
    // below; left set, it would block StoryControl.
    platform::DOKill(strip->transform());
    platform::Vector3 p = strip->localPosition();
    strip->SetLocalPosition({p.x, storyFirstPageY_, p.z});
    IsStoryRolling = false;
  }
  Show(StoryBoard, true);
  Show(StoryStart, true);
  if (storySkipBtn) storySkipBtn->gameObject()->SetActive(true);
  Show(NextStoryBtn, true);
  Show(PrevStoryBtn, true);
  Show(StoryEnd, false);
  Show(CloseStoryBtn, false);
  platform::Transform* board = TransformOf(StoryBoard);
  if (!board) return;
  platform::Ref<UIManager> self(this);
  platform::DOLocalMoveX(board, 0, PopupDuration).OnComplete([self] {
    UIManager* ui = self.get();
    if (!ui) return;
    // The page controls appear only when the bars are open. With the default PopupDuration that is
    // 0.5 seconds of slide, 0.5 of delay and 2 of opening, 3 in all.
    OpenBars(*ui, 2.0f, [self] {
      UIManager* u = self.get();
      if (!u) return;
      Show(u->StoryControlBtnGroup, true);
      if (Tutorial* hand = Tutorial::Instantite.get()) hand->PlaySlideStory();
    });
  });
}

void UIManager::showStoryEnd() {
  storyClosing_ = false;
  Show(StoryEnd, true);
  // StepBack closes a story only when this button or the control group is shown. The closing page
  // has no control group, so this button is what lets the back key work.
  Show(CloseStoryBtn, true);
  Show(StoryStart, false);
  if (storySkipBtn) storySkipBtn->gameObject()->SetActive(false);
  Show(NextStoryBtn, false);
  Show(PrevStoryBtn, false);
  Show(StoryControlBtnGroup, false);
  // The board is hidden after any earlier story: the closing page needs it shown.
  Show(StoryBoard, true);
  platform::Transform* board = TransformOf(StoryBoard);
  if (!board) return;
  platform::Ref<UIManager> self(this);
  platform::DOLocalMoveX(board, 0, PopupDuration).OnComplete([self] {
    if (UIManager* ui = self.get()) OpenBars(*ui, 2.0f, nullptr);
  });
}

void UIManager::HideStory() {
  // Stays set until a story is shown again, so pressing back during the slow closing does not
  // start it a second time.
  storyClosing_ = true;
  if (Tutorial* hand = Tutorial::Instantite.get()) hand->PlayTutorialIdle();
  Show(StoryControlBtnGroup, false);
  platform::Ref<UIManager> self(this);
  auto slideOut = [self] {
    UIManager* ui = self.get();
    if (!ui) return;
    platform::Transform* board = TransformOf(ui->StoryBoard);
    if (!board) return;
    platform::DOLocalMoveX(board, ui->storyStartXPos, ui->PopupDuration).OnComplete([self] {
      UIManager* u = self.get();
      if (!u) return;
      // This story came from gotoLv's level 1 replay, so the walk's state is reset and the map
      // closed here, as gotoLv does for other levels. Otherwise the map stays and the hint points
      // at level 1.
      if (u->isReplayLevel1) {
        u->isFollowPlayer = false;
        u->realPlayerMoveSpeed = u->playerMoveSpeed;
        u->CloseLvMap();
      }
      else if (Tutorial* hand = Tutorial::Instantite.get(); hand && u->level1Btn)
        hand->PlaySelectLevel(u->level1Btn->gameObject());
      Show(u->StoryBoard, false);
    });
  };
  platform::Transform* top = TransformOf(StoryBlackBarTop);
  platform::Transform* bottom = TransformOf(StoryBlackBarBottom);
  // The bars take 3.5 seconds with the delay, and the board slides out only after the bottom one
  // has finished.
  if (top) platform::DOScaleY(top, 6, 3.0f).SetDelay(0.5f);
  if (bottom)
    platform::DOScaleY(bottom, 6, 3.0f).SetDelay(0.5f).OnComplete(slideOut);
  else
    slideOut();
}

void UIManager::StoryControl(bool isNext) {
  // The next position is reckoned from the current one, so a turn begun in mid-move would stop
  // between two pages.
  if (IsStoryRolling || !StoryContent) return;
  // Nothing lies above the first page.
  if (!isNext && storyFirstPageKnown_ && StoryContent->localPosition().y - StoryChangePageDistance < storyFirstPageY_ - 1)
    return;
  IsStoryRolling = true;
  // The next page lies a page distance further up in y. With the first page at 0 and a distance of
  // 1280, next goes to 1280 and previous returns to 0; another previous would need -1280 and is
  // refused above. The 1 unit of slack there absorbs float rounding.
  float y = StoryContent->localPosition().y + (isNext ? StoryChangePageDistance : -StoryChangePageDistance);
  platform::Ref<UIManager> self(this);
  platform::DOLocalMoveY(StoryContent->transform(), y, StoryChangePageDuration).OnComplete([self] {
    if (UIManager* ui = self.get()) ui->IsStoryRolling = false;
  });
}

}  // namespace Corvane::Volleyra
