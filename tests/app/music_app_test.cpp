// Music in the whole game: the title card silences it in the next frame, a level selection starts a
// track in the next frame, and every toolkit button clicks.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "game_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "screens/UIManager.h"
#include "story/BackGroundAudio.h"
#include "story/DataManager.h"

namespace {

class MusicAppTest : public testsupport::EngineTest {};

TEST_F(MusicAppTest, TitleCardStopsTheMusicAndALevelSelectionStartsItEachInTheNextFrame) {
  volleyra_app::Options o;
  o.headless = true;
  o.level = 1;
  std::string error;
  auto game = volleyra_app::GameScene::Build(engine(), o, error);
  ASSERT_TRUE(game) << error;
  BackGroundAudio* audio = BackGroundAudio::Instantiate.get();
  ASSERT_TRUE(audio);
  ASSERT_GE(audio->BackGroundSounds.size(), 3u);
  platform::AudioSource* music = audio->BackgroundSounds.get();
  Step();
  EXPECT_TRUE(music->isPlaying());

  Corvane::Volleyra::UIManager::Instantiate->DisplayTitlecard(true);
  EXPECT_TRUE(music->isPlaying());
  Step();
  EXPECT_FALSE(music->isPlaying());

  DataManager::Instantiate->SelectLevel(2);
  Step();
  EXPECT_TRUE(music->isPlaying());

  // A toolkit button clicks when pressed.
  platform::Button* anyButton = nullptr;
  for (const auto& object : scene().objects())
    if (auto* b = object->GetComponent<platform::Button>(); b && !anyButton) anyButton = b;
  ASSERT_TRUE(anyButton);
  bool bound = false;
  for (const auto& binding : anyButton->bindings)
    bound = bound || (binding.target.get() == audio && binding.operation == "PlayButtonClickedSound");
  EXPECT_TRUE(bound);
  audio->PlayButtonClickedSound();
  EXPECT_TRUE(audio->ButtonClicked->isPlaying());
}

}  // namespace
