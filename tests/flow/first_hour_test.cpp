// A new player's first hour on the real scene, pressed through with the simulated pointer and the
// back key: from a fresh save into level 1 and on to level 2, a loss and a continue, a quick first
// volley, a pause with messages on screen, back on every screen, leaving the map after a win, a
// skill dragged straight off its button, and the end of the story.
#include <gtest/gtest.h>

#include <cmath>

#include "board/AddBall.h"
#include "board/Cell.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "log_capture.h"
#include "options.h"
#include "platform/device/application.h"
#include "platform/input/input_simulator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/services/house_ad_card.h"
#include "platform/ui/ui.h"
#include "screens/Lang.h"
#include "screens_scene.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/ShopHud.h"
#include "skills/SkillHud.h"
#include "skills/SkillIndicator.h"
#include "story/CameraManager.h"
#include "story/DataManager.h"
#include "story/Enermy.h"
#include "story/LevelButton.h"

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::Player;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::GameObject;
using platform::Vector2;

namespace {

class FirstHourTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Application::ResetQuitRequest();
  }
  void TearDown() override {
    platform::Application::ResetQuitRequest();
    EngineTest::TearDown();
  }

  void Build(volleyra_app::Options o = {}) {
    std::string error;
    game = volleyra_app::GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
    Run(0.1f);
  }
  // Real (unscaled) seconds, so a pause does not stop the clock of the test.
  void Run(float seconds) {
    double end = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime < end) Frame();
  }
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    double end = engine().time().unscaledTime + seconds;
    while (!done()) {
      if (engine().time().unscaledTime > end) return false;
      Frame();
    }
    return true;
  }
  void Frame() {
    game->BeforeFrame();
    engine().Frame(kFrame);
  }

  // --- the finger and the keys ---
  static Vector2 CentreOf(const GameObject* go) {
    platform::RectTransform* rt = platform::RectTransform::Of(*go->GetComponent<platform::Button>());
    rt->SyncHierarchy();
    return rt->worldRect().center();
  }
  void Tap(const GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy()) << (go ? go->name() : "no button");
    finger().Tap(CentreOf(go));
    Run(0.05f);
  }
  // The active button made as `name` under `root`.
  static GameObject* ButtonNamed(const std::string& name, const GameObject* root) {
    for (platform::Button* b : root->GetComponentsInChildren<platform::Button>())
      if (b->gameObject()->name() == name + " Button" && b->gameObject()->activeInHierarchy()) return b->gameObject();
    return nullptr;
  }
  void Back() {
    finger().PressKey(platform::KeyCode::Escape);
    Run(0.05f);
  }
  platform::InputSimulator& finger() {
    if (!sim_) sim_ = std::make_unique<platform::InputSimulator>(engine());
    return *sim_;
  }

  // --- what the player sees ---
  UIManager& ui() { return *UIManager::Instantiate; }
  GameManager& gm() { return *GameManager::Instantiate; }
  DataManager& data() { return *DataManager::Instantiate; }
  template <class T>
  static bool Shown(const platform::Ref<T>& c) {
    if constexpr (std::is_same_v<T, GameObject>) return c && c->activeInHierarchy();
    else return c && c->gameObject()->activeInHierarchy();
  }
  bool ShopShown() { return ui().isShopShown(); }
  bool Fighting() { return gm().IsStarted && Player::Instantiate->gameObject()->activeInHierarchy(); }
  bool Aiming() { return Fighting() && Player::Instantiate->isSubscribed(); }
  LevelButton* LevelBtn(int level) {
    for (const auto& b : ui().LvBtns)
      if (b && b->levelCount == level) return b.get();
    return nullptr;
  }
  void WinTheFight() {
    Enermy* monster = data().CurrentEnermy.get();
    ASSERT_TRUE(monster);
    while (monster && monster->Health > 0) monster->GetHit.Invoke();
  }
  // The board row of an item (0 is the top row, where new lines are born).
  float RowOf(const GameObject* go) {
    return -gm().gridContainer->transform()->InverseTransformPoint(go->transform()->position()).y / gm().stepX;
  }
  // A brick of `count` at (column, row), as a line would lay it.
  void PutBrick(int column, int row, int count) {
    gm().CreateBrick(column, row);
    GameObject* go = gm().cells().back().get();
    go->GetComponent<Corvane::Volleyra::Cell>()->_count = count;
    go->GetComponent<Corvane::Volleyra::Cell>()->SetCount(count);
  }

  std::unique_ptr<volleyra_app::GameScene> game;
  std::unique_ptr<platform::InputSimulator> sim_;
};

// Fresh save -> title -> story -> map -> level 1 -> win -> Continue -> close the shop -> level 2.
TEST_F(FirstHourTest, FromAFreshSaveThroughTheFirstWinToTheSecondLevel) {
  Build();
  ASSERT_TRUE(Shown(ui().titlecard));
  Tap(ButtonNamed("Story", ui().titlecard->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().StoryControlBtnGroup); }, 6)) << "the story never opened";
  // Read the pages, then start.
  for (int page = 0; page < 6 && !Shown(ui().SkipStoryBtn); ++page) {
    Tap(ui().NextStoryBtn.get());
    Run(0.8f);
  }
  ASSERT_TRUE(Shown(ui().SkipStoryBtn));
  Back();  // as the skip button would
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().StoryBoard); }, 6));
  EXPECT_TRUE(Shown(ui().levelMap));

  // A locked level says which one opens it, and stays put.
  testsupport::LogCapture log;
  GameObject* locked = LevelBtn(2)->gameObject();
  platform::Vector3 rest = locked->transform()->localPosition();
  Tap(locked);
  EXPECT_FALSE(ui().lockBtnLevel);
  ASSERT_FALSE(log.Toasts().empty());
  std::string says = Lang::LevelLocked();
  says.replace(says.find("{0}"), 3, "1");
  says.replace(says.find("{1}"), 3, "2");
  EXPECT_EQ(log.Toasts().back(), says);
  Run(0.3f);
  EXPECT_NE(locked->transform()->localPosition(), rest) << "a locked level shakes";
  Run(0.5f);
  EXPECT_EQ(locked->transform()->localPosition(), rest);

  Tap(LevelBtn(1)->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20)) << "level 1 never started";
  EXPECT_TRUE(Shown(ui().hud));
  WinTheFight();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().win); }, 10));
  EXPECT_EQ(Utils::GetHighestLevel(), 2);
  EXPECT_FALSE(Shown(ui().hud)) << "the fight's controls show behind the level-won panel";

  // Continue: the map with the shop over it; closing the shop leaves the map, not the win panel.
  Tap(ButtonNamed("Continue", ui().win->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 3)) << "the shop opens over the map";
  EXPECT_FALSE(Shown(ui().win));
  Tap(ButtonNamed("Close", ui().ShopHud->gameObject()));
  Run(0.7f);
  EXPECT_FALSE(ShopShown());
  EXPECT_FALSE(Shown(ui().win)) << "the level-won panel came back";
  EXPECT_TRUE(Shown(ui().levelMap));
  EXPECT_TRUE(Shown(ui().closeMapBtn));

  Tap(LevelBtn(2)->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Aiming() && data().CurrentLevel == 2; }, 20)) << "level 2 never started";
  EXPECT_FALSE(Shown(ui().levelMap));
  EXPECT_FALSE(Shown(ui().win));
  EXPECT_TRUE(Shown(ui().hud));
}

// A board filled down to the line is lost; the continue lifts it and every row in play is a whole
// one below the top row; rows lifted off the top come back one a turn; nothing is logged.
TEST_F(FirstHourTest, AContinuedBoardIsWholeAndQuiet) {
  volleyra_app::Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
  for (const auto& item : gm().cells()) platform::Destroy(item.get());
  gm().cells().clear();
  const int rows = gm().numberOfRow;
  for (int row = 1; row < rows; ++row)
    for (int column = 0; column < gm().numberOfColumn; ++column)
      if (column != 3 || row != rows - 1) PutBrick(column, row, 500);
  // An extra-ball pickup that the board moved onto the floor, which switched it off.
  GameObject* pickup = platform::Instantiate(*gm().addBallPrefab->gameObject(), gm().gridContainer->transform());
  pickup->transform()->SetLocalScale(pickup->transform()->localScale() * gm().stepX);
  pickup->transform()->SetLocalPosition(gm().GetPositionFromModel(3, rows - 1));
  gm().cells().emplace_back(pickup);
  pickup->SetActive(false);
  Run(0.1f);

  testsupport::LogCapture log;
  Player::Instantiate->UnsubscribeToInputManager();  // the volley that lost was released
  gm().GameOver();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().gameOver); }, 3));
  Utils::AddCoins(Corvane::Volleyra::GameConfig::instance->continueCost);
  Tap(ButtonNamed("Respaw", ui().gameOver->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 5)) << "the continue never handed the launcher back";
  size_t inPlay = 0;
  for (const auto& item : gm().cells()) {
    if (!item || !item->activeSelf()) continue;
    ++inPlay;
    EXPECT_GT(RowOf(item.get()), 0.99f) << item->name() << " lies under the battle";
  }
  EXPECT_GT(inPlay, 0u);
  ASSERT_FALSE(gm().parked().empty());
  for (const auto& item : gm().parked()) EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();

  // The next turn brings the lowest lifted row back onto the top row, and it slides to the next.
  size_t parked = gm().parked().size();
  int turns = game->turnsEnded();
  Player::Instantiate->EndFiring({-0.3f, 1.0f, 0});
  ASSERT_TRUE(RunUntil([&] { return game->turnsEnded() > turns && Aiming(); }, 60));
  EXPECT_LT(gm().parked().size(), parked);
  for (const auto& item : gm().cells()) {
    if (item && item->activeSelf()) {
      EXPECT_GT(RowOf(item.get()), 0.99f) << item->name();
    }
  }
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A volley that comes back while the monster's opening attack is still playing (a wall of bricks
// right above the launcher) still gets its next turn, against each of the five monsters.
TEST_F(FirstHourTest, AQuickFirstVolleyStillGetsItsNextTurn) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    RestartEngine();
    volleyra_app::Options o;
    o.level = level;
    Build(o);
    ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
    for (int row = 1; row < gm().numberOfRow - 1; ++row)
      for (int column = 0; column < gm().numberOfColumn; ++column) PutBrick(column, row, 500);
    Player::Instantiate->EndFiring({0.02f, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return game->turnsEnded() == 1; }, 10));
    EXPECT_TRUE(RunUntil([&] { return Aiming(); }, 15)) << "the monster never struck back";
  }
}

// A pause stops the board, not the screens: a message shown during it leaves on time.
TEST_F(FirstHourTest, AMessageShownDuringAPauseLeavesOnTime) {
  volleyra_app::Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
  Tap(ButtonNamed("Pause", ui().hud->gameObject()));
  ASSERT_TRUE(gm().IsPausing);
  Toast& toast = *Toast::instance;
  toast.ShowMessage("first", 2);
  toast.ShowMessage("second", 2);
  Run(3.2f);  // 2 s on screen, 1 s fading out
  EXPECT_EQ(toast.current().msg, "second");
  Run(3.2f);
  EXPECT_FALSE(toast.isShowing) << "the messages outlasted their time";
  EXPECT_TRUE(Shown(ui().pausePanel));
  EXPECT_TRUE(gm().IsPausing);

  // The shop opened from the pause panel hands the banner back to it when it closes.
  ASSERT_GT(AdManager::singleton->bannerStripHeight(), 0);
  Tap(ButtonNamed("Shop", ui().pausePanel->gameObject()));
  ASSERT_TRUE(ShopShown());
  Tap(ButtonNamed("Close", ui().ShopHud->gameObject()));
  EXPECT_FALSE(ShopShown());
  EXPECT_GT(AdManager::singleton->bannerStripHeight(), 0) << "the pause panel lost its banner";
}

// Back: every screen steps back the way its own close button would; only the title card quits.
TEST_F(FirstHourTest, BackStepsBackOnEveryScreenAndQuitsOnlyFromTheTitleCard) {
  Utils::SetHighestLevel(3);
  Build();
  testsupport::LogCapture log;
  const std::string exitHint = "Press back again to exit";
  auto warned = [&] {
    for (const auto& t : log.Toasts())
      if (t == exitHint) return true;
    return false;
  };

  // The map, with the shop opened over it.
  Tap(ButtonNamed("Story", ui().titlecard->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 3));
  Back();
  EXPECT_FALSE(ShopShown());
  EXPECT_TRUE(Shown(ui().levelMap));
  Back();
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().levelMap); }, 2)) << "back leaves the map";
  EXPECT_TRUE(Shown(ui().titlecard));

  // A panel over the title card.
  Tap(ButtonNamed("Add Gold", ui().titlecard->gameObject()));
  ASSERT_TRUE(ui().isRewardShown());
  // A full-screen ad over it answers with its own buttons: back leaves the panel under it alone.
  ASSERT_TRUE(RunUntil([] { return AdManager::singleton->isRewardedLoaded(); }, 5));
  ui().OnShowRewardVideo();
  Run(0.2f);
  Back();
  EXPECT_TRUE(ui().isRewardShown());
  platform::HouseAdCard* card = nullptr;
  for (const auto& go : engine().scene().objects())
    if (auto* c = go->GetComponent<platform::HouseAdCard>(); c && go->activeInHierarchy()) card = c;
  ASSERT_TRUE(card) << "no video on screen";
  Tap(card->closeButton->gameObject());  // skipped
  Run(0.2f);
  Back();
  EXPECT_FALSE(ui().isRewardShown());
  EXPECT_FALSE(warned()) << "a step back is no exit";

  // A fight: back pauses, back again resumes.
  Tap(ButtonNamed("Story", ui().titlecard->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 3));
  Back();
  Tap(LevelBtn(2)->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
  Back();
  EXPECT_TRUE(gm().IsPausing);
  EXPECT_TRUE(Shown(ui().pausePanel));
  Back();
  EXPECT_FALSE(gm().IsPausing);
  EXPECT_FALSE(Shown(ui().pausePanel));

  // Game over: back goes to the title card.
  Run(0.6f);
  gm().GameOver();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().gameOver); }, 2));
  Back();
  EXPECT_FALSE(Shown(ui().gameOver));
  EXPECT_TRUE(Shown(ui().titlecard));
  EXPECT_FALSE(warned());
  EXPECT_FALSE(platform::Application::IsQuitRequested());

  // The settings panel over the title card closes as its Close button would.
  Tap(ButtonNamed("Settings", ui().titlecard->gameObject()));
  platform::Transform* settings = ui().transform()->Find("Settings");
  ASSERT_TRUE(settings && settings->gameObject()->activeInHierarchy());
  Back();
  EXPECT_FALSE(settings->gameObject()->activeInHierarchy());
  EXPECT_FALSE(warned());

  // The title card: warn, then quit on a second press.
  Back();
  EXPECT_TRUE(warned());
  EXPECT_FALSE(platform::Application::IsQuitRequested());
  Back();
  EXPECT_TRUE(platform::Application::IsQuitRequested());
}

// The settings panel names the window's state even when F11 switched it while the panel was up.
TEST_F(FirstHourTest, TheSettingsPanelSaysWhetherTheWindowIsFullscreen) {
  bool full = false;
  volleyra_app::Fullscreen() = {[&] { return full; }, [&] { full = !full; }};
  struct Unset {
    ~Unset() { volleyra_app::Fullscreen() = {}; }
  } unset;
  Build();
  Tap(ButtonNamed("Settings", ui().titlecard->gameObject()));
  platform::Transform* settings = ui().transform()->Find("Settings");
  ASSERT_TRUE(settings && settings->gameObject()->activeInHierarchy());
  GameObject* button = ButtonNamed("Fullscreen", settings->gameObject());
  ASSERT_TRUE(button);
  platform::Text* label = button->GetComponentInChildren<platform::Text>();
  EXPECT_EQ(label->text(), Lang::SettingsOff());
  full = true;  // F11: the window switches behind the panel's back
  Run(0.05f);
  EXPECT_EQ(label->text(), Lang::SettingsOn());
  Tap(button);
  EXPECT_FALSE(full);
  EXPECT_EQ(label->text(), Lang::SettingsOff());
}

// The map opened by Continue after a win lies over the empty board, not the title card: leaving it
// (its close button, or back) goes to the title card instead of stranding the player there.
TEST_F(FirstHourTest, LeavingTheMapAfterAWinGoesToTheTitleCard) {
  volleyra_app::Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
  WinTheFight();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().win); }, 10));
  Tap(ButtonNamed("Continue", ui().win->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return ShopShown(); }, 3));
  Back();
  ASSERT_FALSE(ShopShown());
  Tap(ButtonNamed("X", ui().levelMap.get()));
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().levelMap); }, 2));
  EXPECT_TRUE(Shown(ui().titlecard));
  EXPECT_FALSE(Shown(ui().hud));
  EXPECT_FALSE(Shown(ui().win));
}

// A board skill: pressed on its button, dragged onto the board and let go there, in one gesture;
// tapping the button and then dragging still works.
TEST_F(FirstHourTest, ASkillIsPlacedInOneGestureOrByTapThenDrag) {
  volleyra_app::Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 20));
  Utils::SetBombItemQty(2);  // after the first launch's gift
  Utils::SetVLazerItemQty(1);
  SkillHud& bar = *ui().SkillHud;
  SkillIndicator& indicator = *gm().skillIndicator;
  platform::Camera& board = *CameraManager::CalculateCam;

  // Press the bomb, drag up onto the board, let go over a cell.
  const Vector2 from = CentreOf(bar.BombBtn->gameObject());
  const platform::Vector3 cell = gm().gridContainer->transform()->TransformPoint(gm().GetPositionFromModel(2, 4));
  const platform::Vector3 onScreen = board.WorldToScreenPoint(cell);
  const Vector2 to{onScreen.x, onScreen.y};
  finger().PointerDown(from);
  Frame();
  for (int i = 1; i <= 20; ++i) {
    finger().PointerMove(Vector2::Lerp(from, to, i / 20.0f));
    Frame();
  }
  EXPECT_TRUE(indicator.gameObject()->activeSelf()) << "dragging off the button opens the bomb";
  EXPECT_TRUE(indicator.isFollowing());
  EXPECT_EQ(Utils::GetBombItemQty(), 1) << "one item for the gesture";
  finger().PointerUp(to);
  Run(0.1f);
  ASSERT_NE(indicator.lastDropped(), nullptr) << "the bomb was not dropped";
  EXPECT_FALSE(indicator.gameObject()->activeSelf());
  EXPECT_EQ(Utils::GetBombItemQty(), 1);
  // Where the finger let go, and no volley under it.
  const platform::Vector3 at = indicator.lastDropped()->transform()->position();
  EXPECT_NEAR(at.x, cell.x, 0.5f * gm().stepX);
  EXPECT_NEAR(at.y, cell.y, 0.5f * gm().stepX);
  EXPECT_TRUE(bar.IsCanUseSkill) << "the release also shot a volley";
  Run(0.6f);

  // Tap, let go, then drag on the board.
  SuperCell* bomb = indicator.lastDropped();
  Tap(bar.VLazerBtn->gameObject());
  Run(0.3f);
  ASSERT_TRUE(indicator.isFollowing());
  finger().PointerDown({360, 700});
  Frame();
  for (int i = 1; i <= 10; ++i) {
    finger().PointerMove({360.0f + 12 * i, 700});
    Frame();
  }
  finger().PointerUp({480, 700});
  Run(0.1f);
  ASSERT_NE(indicator.lastDropped(), nullptr);
  EXPECT_NE(indicator.lastDropped(), bomb);
  EXPECT_EQ(Utils::GetVLazerItemQty(), 0);
  Run(0.6f);

  // Dragged off and back onto its button: let go there, nothing drops and the bomb waits on the
  // board for the next drag, one item spent.
  finger().PointerDown(from);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    finger().PointerMove(Vector2::Lerp(from, to, (i <= 5 ? i : 10 - i) / 10.0f));
    Frame();
  }
  finger().PointerUp(from);
  Run(0.1f);
  EXPECT_TRUE(indicator.gameObject()->activeSelf()) << "the bomb dropped on the skill bar";
  EXPECT_TRUE(indicator.isFollowing());
  EXPECT_EQ(Utils::GetBombItemQty(), 0);
  finger().PointerDown({360, 700});
  Frame();
  for (int i = 1; i <= 10; ++i) {
    finger().PointerMove({360.0f, 700.0f + 12 * i});
    Frame();
  }
  finger().PointerUp({360, 820});
  Run(0.1f);
  EXPECT_NE(indicator.lastDropped(), nullptr);
  EXPECT_FALSE(indicator.gameObject()->activeSelf());
}

// Every level counts as passed only after the last win, and the saved level says so next launch.
TEST_F(FirstHourTest, TheGameIsFinishedOnlyAfterTheLastWin) {
  struct Case {
    int saved, reads;
    bool finished;
  };
  const int last = 30;
  for (const Case& c : {Case{last, last, false}, Case{last + 1, last + 1, true}, Case{last + 9, last + 1, true}}) {
    SCOPED_TRACE(c.saved);
    RestartEngine();
    platform::PlayerPrefs::SetInt("Level", c.saved);
    Build();
    ASSERT_EQ(data().MaxLevel, last);
    EXPECT_EQ(Utils::GetHighestLevel(), c.reads);
    EXPECT_EQ(data().HighestLevel, c.reads);
    EXPECT_EQ(Shown(ui().BtnStoryFinished), c.finished);
    ui().NextLv();
    Run(0.6f);
    EXPECT_EQ(Shown(ui().StoryEnd), c.finished) << "the closing page";
  }
}

}  // namespace
