// The sound controls on the pause panel: music and effects volumes and a mute, saved as the player
// sets them.
#include "platform/ui/ui.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "story/BackGroundAudio.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {

// A caption and a slider of 0..100 on one row.
Slider* VolumeRow(GameObject* parent, const std::string& caption, float y, int value) {
  Label(parent, caption, 30, TextAnchor::MiddleLeft, UiStyle::text, {-170, y}, {160, 44}, {0.5f, 0.5f}, {0.5f, 0.5f});
  RectTransform* track = Box(caption + " Volume", parent, {70, y}, {300, 30});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->wholeNumbers = true;
  slider->color = UiStyle::inset;
  slider->fillColor = UiStyle::primary;
  slider->cornerRadius = 15;
  slider->SetValue(static_cast<float>(value));
  return slider;
}

}  // namespace

void BuildSoundControls(ScreenBuild& b) {
  GameObject* host = b.out->pauseExtras.get();
  if (!host) return;
  // The extras box is centred 210 below the panel's middle; rows sit above the shop's button.
  Slider* music = VolumeRow(host, Lang::SoundMusic(), 130, BackGroundAudio::GetMusicVolume());
  Slider* effects = VolumeRow(host, Lang::SoundEffects(), 70, BackGroundAudio::GetEffectsVolume());
  music->onValueChanged.Subscribe(host, [](float v) { BackGroundAudio::SetMusicVolume(static_cast<int>(v + 0.5f)); });
  effects->onValueChanged.Subscribe(host, [](float v) { BackGroundAudio::SetEffectsVolume(static_cast<int>(v + 0.5f)); });

  ButtonParts mute = MakeButton(host, "Mute", {0, 8}, {300, 60}, UiStyle::row, 28);
  Ref<Text> caption(mute.label);
  auto show = [caption] {
    if (Text* t = caption.get()) t->SetText(BackGroundAudio::GetMuted() ? Lang::SoundOff() : Lang::SoundOn());
  };
  show();
  OnClick(mute.button, host, [show] {
    BackGroundAudio::SetMuted(!BackGroundAudio::GetMuted());
    show();
  });
  b.out->musicVolume = music;
  b.out->effectsVolume = effects;
  b.out->mute = mute.button;
}

}  // namespace volleyra_app
