// A save that fails tells the player once, in a toast; the game plays on.
#include <gtest/gtest.h>

#include <fstream>

#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "platform/prefs/data_folder_lock.h"
#include "screens/Toast.h"

namespace {

// Starts the headless game on a data folder it cannot save to, then searches both the toast on
// show and the queued ones for the warning. Each test spoils the folder first, restarts the engine
// on it, and only then builds the scene.
class SaveToastTest : public testsupport::EngineTest {};

TEST_F(SaveToastTest, AFailedSaveIsToldOnceInAToast) {
  config.dataDir = dataDir.str() + "/blocked";  // a plain file where the folder should be
  std::ofstream(config.dataDir) << "x";
  RestartEngine();
  volleyra_app::Options o;
  o.headless = true;
  std::string error;
  auto game = volleyra_app::GameScene::Build(engine(), o, error);
  ASSERT_TRUE(game) << error;
  // Gives -1 when there is no Toast at all, which also fails the check for 1. rfind with position
  // 0 matches only at the start of the message.
  auto toasts = [] {
    int n = 0;
    Toast* t = Toast::instance.get();
    if (!t) return -1;
    if (t->current().msg.rfind("Progress could not be saved: ", 0) == 0) ++n;
    for (const auto& q : t->pending()) n += q.msg.rfind("Progress could not be saved: ", 0) == 0 ? 1 : 0;
    return n;
  };
  // Three changes half a second apart, so a warning repeated for each would count above 1.
  for (int coin = 0; coin < 3; ++coin) {
    Corvane::Volleyra::Utils::AddCoins(1);
    StepSeconds(0.5f);
  }
  EXPECT_EQ(toasts(), 1);
  EXPECT_NE(Toast::instance->current().msg.find("blocked"), std::string::npos) << Toast::instance->current().msg;
}

TEST_F(SaveToastTest, ASecondCopyOnTheSameFolderIsToldItPlaysWithoutSaving) {
  // Declared before the game, so the lock is held until the game is gone.
  platform::DataFolderLock first(dataDir.str());  // the copy started first
  ASSERT_TRUE(first.held());
  RestartEngine();
  volleyra_app::Options o;
  o.headless = true;
  std::string error;
  auto game = volleyra_app::GameScene::Build(engine(), o, error);
  ASSERT_TRUE(game) << error;
  const Toast* t = Toast::instance.get();
  ASSERT_TRUE(t);
  bool told = t->current().msg.find("Another copy of the game is open") != std::string::npos;
  for (const auto& q : t->pending()) told = told || q.msg.find("Another copy of the game is open") != std::string::npos;
  EXPECT_TRUE(told);
}

}  // namespace
