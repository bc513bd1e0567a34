// Music in the whole game: the title card silences it in the next frame, a level selection starts a
// track in the next frame, and every toolkit button clicks.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "game_scene.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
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
  platform::AudioSource* player = audio->BackgroundSounds.get();
  Step();
  EXPECT_TRUE(player->isPlaying());

  Corvane::Volleyra::UIManager::Instantiate->DisplayTitlecard(true);
  EXPECT_TRUE(player->isPlaying());
  Step();
  EXPECT_FALSE(player->isPlaying());

  DataManager::Instantiate->SelectLevel(2);
  Step();
  EXPECT_TRUE(player->isPlaying());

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
  // Nobody hears a headless run: no clip's samples were made, not the click it just played nor
  // the stand-in that keeps the music's time.
  int clips = 0;
  for (const auto& object : scene().objects())
    for (platform::AudioSource* source : object->GetComponents<platform::AudioSource>())
      if (source->clip) {
        ++clips;
        EXPECT_FALSE(source->clip->made()) << object->name();
      }
  EXPECT_GT(clips, 3);

  // The settings panel's controls set the saved volumes and the mute.
  // On the settings panel: the music row's slider comes first, then the effects', then the mute.
  platform::Transform* settings = Corvane::Volleyra::UIManager::Instantiate->transform()->Find("Settings");
  ASSERT_TRUE(settings);
  platform::GameObject* pause = settings->gameObject();
  ASSERT_TRUE(pause);
  auto sliders = pause->GetComponentsInChildren<platform::Slider>(true);
  ASSERT_GE(sliders.size(), 2u);
  platform::Slider* music = sliders[0];
  platform::Button* mute = nullptr;
  for (platform::Button* b : pause->GetComponentsInChildren<platform::Button>(true))
    if (b->gameObject()->name() == "Mute Button") mute = b;
  ASSERT_TRUE(mute);
  music->SetValue(25);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(BackGroundAudio::MusicVolumeKey, -1), 25);
  EXPECT_FLOAT_EQ(platform::AudioDevice::Get().groupVolume(platform::AudioSource::Group::Music), 0.25f);
  mute->onClick.Invoke();
  EXPECT_TRUE(BackGroundAudio::GetMuted());
  EXPECT_FLOAT_EQ(platform::AudioDevice::Get().groupVolume(platform::AudioSource::Group::Effects), 0.0f);
}

}  // namespace
