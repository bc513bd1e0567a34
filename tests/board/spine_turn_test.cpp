// The turn cycle: a game's first turn, the loss and near-loss tests, game over, continue, replay,
// the grid-up skip and the recommended skill.
#include "board/Utils.h"
#include "platform/prefs/player_prefs.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using namespace Corvane::Volleyra;
using platform::PlayerPrefs;

// Starts every test on a running board with known draw weights, but before StartGame. The tests
// then drive the controller directly: StartGame lays the first line, RunTurn plays a later turn to
// the end of its board step, and GameOver, continue or replay leave and re-enter that cycle. No
// ball has to hit anything, since pickups and turn ends are reported by hand.
class SpineTurnTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    StartBoard();
    DifficultyLevel row;
    // Two brick weights and three super cell weights match the default template lists. Bricks
    // weigh 2 in total against 0.3 for super cells and 0.8 for pickups, so lines are mostly
    // bricks.
    row.bricksProbablity = {1, 1};
    row.supperCellsProbablity = {0.1f, 0.1f, 0.1f};
    row.addBallProbability = row.addCoinProbability = row.x2DamageProbability = row.gridUpProbability = 0.2f;
    difficulty->DifficultyByLevels = {row};
    // Must follow the replaced table, as this call is what loads the row into the controller.
    gm->SetDifficulty(1);
  }
  // Runs a turn and tells whether it brought a new line.
  // Rows a continue lifted off the top count as on the board: they come back, they are not new.
  size_t Items() const { return gm->cells().size() + gm->parked().size(); }
  // Compares totals only, so use it where nothing is knocked out during the turn: a turn that
  // removed as many items as it laid would look like one without a line.
  bool TurnAddsLine() {
    size_t before = Items();
    RunTurn();
    return Items() > before;
  }
};

TEST_F(SpineTurnTest, FirstTurnOfAGameLaysTheTooEasyLineAndHandsOverToThePlayer) {
  gm->StartGame();
  EXPECT_TRUE(gm->IsStarted);
  EXPECT_TRUE(ui->hud->gameObject()->activeSelf());
  EXPECT_TRUE(bottomLine->activeSelf());
  EXPECT_TRUE(skillHud->IsCanUseSkill);
  EXPECT_TRUE(tutorial->playedFirstPlay());
  EXPECT_EQ(gm->nTurn, 1);
  EXPECT_EQ(player->balls.size(), 1u);
  EXPECT_EQ(gm->lastLine().size(), 7u);
  EXPECT_EQ(std::count(gm->lastLine().begin(), gm->lastLine().end(), "br"), 6);
  // The line has seven entries but the gap creates no object, which leaves six items.
  EXPECT_EQ(gm->cells().size(), 6u);

  // The step down starts next frame and lasts half a second; then the player may aim.
  float rowY = gm->cells().front()->transform()->position().y;
  EXPECT_FALSE(player->isSubscribed());
  // A little longer than the step, to allow for its start in the next frame.
  StepSeconds(0.6f);
  EXPECT_NEAR(gm->cells().front()->transform()->position().y, rowY - gm->stepX, 1e-4);
  EXPECT_TRUE(player->isSubscribed());

  player->TurnEnded.Invoke();
  // The turn number rises as soon as the turn ends, without a frame passing.
  EXPECT_EQ(gm->nTurn, 2);
}

TEST_F(SpineTurnTest, LossTestAllowsOneAndAHalfRowsAboveTheBottomLine) {
  gm->StartGame();
  StepSeconds(0.6f);
  // Destroys the objects at once and then empties the list, so that the controller sees a truly
  // empty board within the same frame.
  for (auto& item : gm->cells()) platform::DestroyImmediate(item.get());
  gm->cells().clear();
  EXPECT_FALSE(gm->CheckLoose()) << "an empty board is never lost";

  float line = bottomLine->transform()->position().y;
  // A pickup lying on the line does not count.
  gm->CreatePowerUp(2, 0);
  gm->cells().back()->transform()->SetPosition({0, line, 0});
  EXPECT_FALSE(gm->CheckLoose());

  // With the line at -3.2 and a pitch of 1 the limit is -1.7. The brick is tried at -1.69, still
  // in play, and at -1.71, lost. The 0.01 on either side keeps rounding from deciding the result.
  Cell* brick = PlaceBrick(3, line + 1.5f * gm->stepX + 0.01f, 4);
  EXPECT_FALSE(gm->CheckLoose());
  brick->transform()->SetPosition({0, line + 1.5f * gm->stepX - 0.01f, 0});
  EXPECT_TRUE(gm->CheckLoose());
}

TEST_F(SpineTurnTest, LosingShowsGameOverAndKeepsTheBoardForAContinue) {
  gm->StartGame();
  StepSeconds(0.6f);
  float line = bottomLine->transform()->position().y;
  // The first turn takes the brick from 2.4 to 1.4 rows above the line, which is inside the limit
  // of 1.5, yet play goes on. The loss is only found in the following turn.
  PlaceBrick(3, line + 2.4f * gm->stepX, 4);  // two steps down from the bottom
  size_t items = gm->cells().size();
  RunTurn();
  EXPECT_TRUE(gm->IsStarted);
  EXPECT_FALSE(ui->gameOver->gameObject()->activeSelf());
  // The first turn gave aiming back to the player. Without this the check below would see that old
  // subscription and not what the loss did.
  player->UnsubscribeToInputManager();  // as a released volley does
  RunTurn();
  EXPECT_TRUE(ui->gameOver->gameObject()->activeSelf());
  EXPECT_FALSE(ui->hud->gameObject()->activeSelf());
  EXPECT_FALSE(gm->gridContainer->activeSelf());
  EXPECT_FALSE(gm->IsStarted);
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_FALSE(player->isSubscribed()) << "no aiming after a loss";
  // The items are hidden with their container but stay in the list, which a continue needs to lift
  // them again.
  EXPECT_GE(gm->cells().size(), items);
}

TEST_F(SpineTurnTest, ContinueSkipsSixLinesThenTheSeventhTurnAddsOne) {
  gm->StartGame();
  StepSeconds(0.6f);
  RunTurn();
  ASSERT_FALSE(gm->cells().empty());
  PlayerPrefs::SetInt("COINS", 50);  // exactly the price
  player->UnsubscribeToInputManager();  // the volley that lost was released
  gm->GameOver();

  platform::GameObject* first = gm->cells().front().get();
  float y = first->transform()->position().y;
  // Takes the price of 50, lifts the board six rows over one second and returns aiming shortly
  // after. The two waits below fall on either side of that moment, at 1.05 s and 1.15 s.
  gm->OnContinueButtonClicked();
  EXPECT_EQ(Utils::GetCoins(), 0);
  EXPECT_EQ(LabelText(ui->hudCoin), "0 G");
  EXPECT_TRUE(gm->IsStarted);
  EXPECT_TRUE(cameraManager->StartLookEnermy);
  EXPECT_FALSE(ui->gameOver->gameObject()->activeSelf());
  EXPECT_TRUE(gm->gridContainer->activeSelf());
  StepSeconds(1.05f);
  EXPECT_NEAR(first->transform()->position().y, y + 6 * gm->stepX, 1e-4) << "six rows up in one second";
  EXPECT_FALSE(player->isSubscribed());
  StepSeconds(0.1f);
  EXPECT_TRUE(player->isSubscribed()) << "the player aims again 1.1 s after the continue";

  // Six turns without a line match the six rows of the lift, so the old rows come back down before
  // new ones follow.
  for (int turn = 1; turn <= 6; ++turn) EXPECT_FALSE(TurnAddsLine()) << "turn " << turn;
  EXPECT_TRUE(TurnAddsLine()) << "the seventh turn brings a line";
  EXPECT_TRUE(TurnAddsLine()) << "and every turn after it";
}

TEST_F(SpineTurnTest, ContinueWithTooFewCoinsOnlyAsksForMore) {
  gm->StartGame();
  StepSeconds(0.6f);
  gm->GameOver();
  // One coin short of the price, so the balance must stay untouched and the game over screen must
  // stay open beneath the reward screen.
  PlayerPrefs::SetInt("COINS", 49);
  gm->OnContinueButtonClicked();
  EXPECT_EQ(Utils::GetCoins(), 49);
  EXPECT_FALSE(gm->IsStarted);
  EXPECT_FALSE(gm->continuePressed());
  EXPECT_TRUE(ui->gameOver->gameObject()->activeSelf());
  EXPECT_TRUE(ui->reward->gameObject()->activeSelf());
  ASSERT_TRUE(toast->isShowing);
  EXPECT_EQ(toast->current().msg, "You don't have enough gold left");
  EXPECT_EQ(toast->current().time, 2.0f);
}

TEST_F(SpineTurnTest, GridUpSkipsExactlyOneLineAndEmptyBoardClearsTheSkips) {
  gm->StartGame();
  StepSeconds(0.6f);
  gm->CreatePowerUp(0, 0);  // any pickup will do as the grid-up's stand-in
  // Created directly because CreatePowerUp draws its kind at random. It is also entered in the
  // list, as a pickup on the board would be.
  GridUp* pickup = platform::Instantiate(*gm->gridUpPrefab, gm->gridContainer->transform());
  gm->cells().push_back(pickup->gameObject());
  gm->GridUp_OnCollision(pickup);
  // A counter of 2 costs one line, not two: the next turn brings none and the turn after it does.
  EXPECT_EQ(gm->numIgnoreCreateLine(), 2);
  EXPECT_FALSE(TurnAddsLine());
  EXPECT_TRUE(TurnAddsLine());

  // With the skip counter up again, an empty board still gets a line at once.
  gm->GridUp_OnCollision(pickup);
  for (auto& item : gm->cells()) platform::DestroyImmediate(item.get());
  gm->cells().clear();
  // An empty board outranks the counter and also resets it, so no skip is left over for later
  // turns.
  EXPECT_TRUE(TurnAddsLine());
  EXPECT_EQ(gm->numIgnoreCreateLine(), 0);
}

TEST_F(SpineTurnTest, NearLossPointsAtTheFirstSkillInStock) {
  gm->StartGame();
  StepSeconds(0.6f);
  tutorial->PlayTutorialIdle();  // the first-game cue has been seen
  for (auto& item : gm->cells()) platform::DestroyImmediate(item.get());
  gm->cells().clear();
  PlayerPrefs::SetInt("USED_FIRST_SKILL", 1);
  float floorY = floor->transform()->position().y;
  // The floor's centre is near -3.81, which puts the brick near -1.31. That is above the loss
  // limit of -1.7 but only 2.5 rows from the floor, so the near-loss test alone answers true.
  PlaceBrick(2, floorY + 2.5f, 30);  // under three rows from the floor, yet not lost
  EXPECT_TRUE(gm->checkNearlyLoose());
  Utils::SetVLazerItemQty(0);
  Utils::SetHLazerItemQty(0);
  Utils::SetBombItemQty(1);
  gm->NextTurn();
  EXPECT_EQ(tutorial->target(), skillHud->BombBtn->gameObject());

  struct Case {
    int v, h, bomb, x2;
    platform::Button* expected;
  };
  // The order is vertical laser, horizontal laser, bomb, then X2, whatever the amounts: stocks of
  // 0, 2, 1, 0 pick the horizontal laser. With nothing in stock the vertical laser is shown again.
  for (const Case& c : {Case{1, 1, 1, 1, skillHud->VLazerBtn.get()}, Case{0, 2, 1, 0, skillHud->HLazerBtn.get()},
                        Case{0, 0, 1, 1, skillHud->BombBtn.get()}, Case{0, 0, 0, 3, skillHud->X2btn.get()},
                        Case{0, 0, 0, 0, skillHud->VLazerBtn.get()}}) {
    Utils::SetVLazerItemQty(c.v);
    Utils::SetHLazerItemQty(c.h);
    Utils::SetBombItemQty(c.bomb);
    Utils::SetX2ItemQty(c.x2);
    gm->ShowRecommendedSkillTutorial();
    EXPECT_EQ(tutorial->target(), c.expected->gameObject()) << c.v << c.h << c.bomb << c.x2;
  }
}

TEST_F(SpineTurnTest, SurvivalScoreIsTheTurnNumber) {
  gm->Mode = GameManager::GameMode::Survival;
  gm->StartGame();
  EXPECT_EQ(LabelText(ui->hudCurrentScore), "1");
  StepSeconds(0.6f);
  // Ending the turn raises the number to 2, and running the next turn puts it on the label. The
  // best score follows, since 2 beats the default of 1.
  player->TurnEnded.Invoke();
  RunTurn();
  EXPECT_EQ(LabelText(ui->hudCurrentScore), "2");
  EXPECT_EQ(Utils::GetBestScore(), 2);
}

}  // namespace
}  // namespace spine

namespace spine {
namespace {

TEST_F(SpineTurnTest, ReplayRestoresTheMonsterAndStartsAFreshBoard) {
  platform::GameObject* monster = scene().CreateTemplate("Monster");
  monster->transform()->SetRotation(platform::Quaternion::Euler({0, 180, 0}));
  Enermy* roster = monster->AddComponent<Enermy>();
  roster->ErrorPos = {0, 0.5f, 1};
  roster->Health = roster->MaxHealth = 20;
  // The data first refers to the template. Spawning replaces this with the live copy, which is why
  // the reference is read again afterwards.
  data->CurrentEnermy = roster;
  gm->SpawEnermyPos = Make("SpawnPoint")->transform();
  gm->SpawEnermyPos->SetPosition({3, 1, 8});
  gm->SpawEnermy();
  Enermy* live = data->CurrentEnermy.get();
  ASSERT_NE(live, roster);
  // The spawn point plus the monster's own offset: (3, 1, 8) + (0, 0.5, 1) = (3, 1.5, 9). The
  // rotation comes from the template and not from the spawn point.
  EXPECT_EQ(live->transform()->position(), (platform::Vector3{3, 1.5f, 9}));
  EXPECT_EQ(live->transform()->rotation(), monster->transform()->rotation());

  gm->StartGame();
  StepSeconds(0.6f);
  RunTurn();
  // Leaves the monster damaged, so that the return to 20 proves the replay refilled it to its
  // maximum.
  live->Health = 4;
  gm->GameOver();
  ui->ReplayButtonClicked.Invoke();
  EXPECT_EQ(live->Health, 20);
  EXPECT_EQ(hero->lastTrigger(), "StandUp");
  EXPECT_TRUE(gm->IsStarted);
  EXPECT_EQ(gm->nTurn, 1);
  EXPECT_EQ(gm->cells().size(), 6u) << "the old board is cleared, the first line is the easy one";
  EXPECT_FALSE(ui->gameOver->gameObject()->activeSelf());
  EXPECT_TRUE(cameraManager->StartLookEnermy);

  // Ends the replayed game too, to test the other way out of the game over screen.
  gm->GameOver();
  ui->MainMenuButtonClicked.Invoke();
  EXPECT_FALSE(ui->gameOver->gameObject()->activeSelf());
  EXPECT_TRUE(ui->titlecard->gameObject()->activeSelf());
  EXPECT_FALSE(ui->win->gameObject()->activeSelf());
}

}  // namespace
}  // namespace spine

namespace spine {
namespace {

TEST_F(SpineTurnTest, OverlappingBoardStepsKeepItemsOnTheirRows) {
  gm->StartGame();
  StepSeconds(0.6f);
  std::vector<float> rows;
  for (auto& item : gm->cells()) rows.push_back(item->transform()->position().y);
  gm->MoveGrid(false);  // a grid-up pickup lifts the board ...
  StepSeconds(0.2f);
  gm->MoveGrid(true);  // ... and the next step down begins before the lift has ended
  StepSeconds(0.7f);
  // Each new step must count from where the last one was due to end: one row up and one down
  // cancel out. Counting from the position in mid-lift, say 0.4 rows up, would leave every item
  // 0.6 rows too low.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(gm->cells()[i]->transform()->position().y, rows[i]);
}

}  // namespace
}  // namespace spine

namespace spine {
namespace {

TEST_F(SpineTurnTest, GameEndedDuringTheBoardStepHandsNothingBack) {
  gm->StartGame();
  StepSeconds(0.6f);
  player->UnsubscribeToInputManager();  // the volley was released
  gm->NextTurn();
  // Comes before any frame has run, so the board step and the return of aiming are both still
  // pending. The wait below outlasts the step, and neither aiming nor a game over screen may
  // appear.
  gm->ResetGame();  // say the monster died while the board was stepping
  StepSeconds(0.6f);
  EXPECT_FALSE(player->isSubscribed());
  EXPECT_FALSE(ui->gameOver->gameObject()->activeSelf());
}

}  // namespace
}  // namespace spine

namespace spine {
namespace {

TEST_F(SpineTurnTest, PickupRewardsReachTheLauncherTheCoinsAndTheBoardList) {
  gm->StartGame();
  StepSeconds(0.6f);
  // Puts a copy of a given pickup under the grid and into the list, so the collision handlers have
  // an entry to remove. It works for any pickup prefab.
  auto place = [&](auto& prefab) {
    auto* pickup = platform::Instantiate(*prefab, gm->gridContainer->transform());
    gm->cells().push_back(pickup->gameObject());
    return pickup;
  };
  // Counted before the four pickups are placed, so an equal count afterwards means that all four
  // have left the list.
  size_t items = gm->cells().size();
  gm->AddBall_OnCollision(place(gm->addBallPrefab));
  gm->AddBall_OnCollision(place(gm->addBallPrefab));
  AddCoin* coin = place(gm->addCoinPrefab);
  coin->Coint = 7;
  int coins = Utils::GetCoins();
  gm->AddCoin_OnCollision(coin);
  gm->X2Damage_OnCollision(place(gm->x2DamagePrefab));
  EXPECT_EQ(gm->cells().size(), items) << "collected pickups leave the board list";
  EXPECT_EQ(Utils::GetCoins(), coins + 7);
  EXPECT_EQ(LabelText(ui->hudCoin), std::to_string(coins + 7) + " G");
  EXPECT_EQ(player->BallDamage, 2);
  // Collected balls are only counted for now. The launcher keeps its single ball until the next
  // turn begins, when 1 + 2 gives 3 and the count returns to 0.
  EXPECT_EQ(gm->ballToAddCount, 2);

  player->UnsubscribeToInputManager();
  player->TurnEnded.Invoke();
  RunTurn();
  EXPECT_EQ(player->balls.size(), 3u) << "the extra balls join at the start of the next turn";
  EXPECT_EQ(gm->ballToAddCount, 0);
}

}  // namespace
}  // namespace spine
