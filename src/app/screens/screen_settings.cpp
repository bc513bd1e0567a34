// The settings panel, over the title card or the pause panel: the language (switched at once, every
// label rewritten), the music and effects volumes with the mute, and fullscreen. Volumes and the
// language are saved as they are set.
#include "app/scene/FollowsFullscreen.h"
#include "board/Utils.h"
#include "platform/ui/ui.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "skills/ShopHud.h"
#include "story/BackGroundAudio.h"
#include "story/DataManager.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;
using Corvane::Volleyra::UIManager;

// Builds the settings panel and the buttons that open it. The settings themselves live elsewhere,
// in Lang, BackGroundAudio and the one DisplaySwitch that Fullscreen() shares with its callers;
// controls write there and captions read back from there. Text that depends on the language is
// registered in texts.extras, and work beyond a plain caption in texts.relabel. BuildSettings has
// to run after the title card and the pause panel exist, because it hangs its opening buttons on
// them and skips whichever is absent.
DisplaySwitch& Fullscreen() {
  static DisplaySwitch display;
  return display;
}

namespace {

// A caption on the left of a row.
Text* Caption(GameObject* parent, UIText& texts, std::string (*text)(), float y) {
  Text* t = Label(parent, "", 30, TextAnchor::MiddleLeft, UiStyle::text, {-150, y}, {220, 48}, {0.5f, 0.5f},
                  {0.5f, 0.5f});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 18;
  t->resizeTextMaxSize = 30;
  // Registers the function and not a string, so the caption can be fetched again after a language
  // change. The label itself starts empty.
  texts.extras.push_back({t, text});
  return t;
}

Slider* VolumeSlider(GameObject* parent, const std::string& name, float y, int value) {
  RectTransform* track = Box(name + " Volume", parent, {110, y}, {300, 30});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->wholeNumbers = true;
  slider->color = UiStyle::inset;
  slider->fillColor = UiStyle::primary;
  slider->cornerRadius = 15;
  // The stored value goes in before the caller subscribes to onValueChanged, so building the panel
  // does not write the volume back.
  slider->SetValue(static_cast<float>(value));
  return slider;
}

// Three sliders with their knobs: the settings glyph on the title card's round button.
void SettingsGlyph(GameObject* parent) {
  const float knobs[] = {8, -10, 4};
  for (int i = 0; i < 3; ++i) {
    // The rows run from top to bottom at y 16, 0 and -16, with their knobs at x 8, -10 and 4.
    float y = 16.0f - 16.0f * i;
    Fill(parent, "Track", {0, y}, {44, 6}, UiStyle::text, 3);
    Fill(parent, "Knob", {knobs[i], y}, {14, 14}, UiStyle::text, 7);
  }
}

// Labels that hold run-time values, rewritten in the new language.
void RelabelLiveTexts(UIManager& ui) {
  int balance = Corvane::Volleyra::Utils::GetCoins();
  ui.SetHudCoin(balance);
  ui.SetGameOverBestScore(Corvane::Volleyra::Utils::GetBestScore());
  if (Text* t = ui.rewardCoin.get()) t->SetText(Lang::GoldText(balance));
  // Without a DataManager the labels read level 1.
  int level = 1;
  if (DataManager* data = DataManager::Instantiate.get()) level = data->CurrentLevel;
  // Any of these labels may be unset; the null check in the loop skips it.
  for (const Ref<Text>* label : {&ui.budCurrentLevel, &ui.gameOverCurentLevel, &ui.winCurentLevel})
    if (Text* t = label->get()) t->SetText(Lang::LevelText(level));
  // A shop that is not on screen is left alone here.
  if (ShopHud* shop = ui.ShopHud.get(); shop && shop->gameObject()->activeInHierarchy()) shop->LoadPrice();
}

}  // namespace

void BuildSettings(ScreenBuild& b) {
  UIManager& ui = *b.ui;
  UIText& texts = *b.texts;
  GameObject* screen = Modal(b.canvas, "Settings");
  GameObject* p = Panel(screen, "Settings Panel", {620, 840})->gameObject();
  PanelTitle(p, UiStyle::title, texts, &Lang::Settings);

  // The language: each choice written in its own language, the chosen one lit.
  Caption(p, texts, &Lang::SettingsLanguage, 240);
  struct Choice {
    const char* caption;
    SystemLanguage language;
    float x;
  };
  // The order counts: the end of this function takes faces[0] as English and faces[1] as
  // Vietnamese.
  std::vector<std::pair<Ref<Image>, SystemLanguage>> faces;
  for (const Choice& c : {Choice{"English", SystemLanguage::English, -140},
                          Choice{"Tiếng Việt", SystemLanguage::Vietnamese, 140}}) {
    ButtonParts choice = MakeButton(p, c.caption, {c.x, 168}, {260, 80}, UiStyle::row, 30);
    // Not registered in texts, so a language switch leaves both names as they are.
    choice.label->SetText(c.caption);
    SystemLanguage language = c.language;
    OnClick(choice.button, screen, [language] { Lang::SetLanguage(language); });
    faces.emplace_back(choice.image, language);
  }
  // Copies the vector, since the callback outlives this function; each Ref is checked before its
  // image is coloured.
  auto lightChoice = [faces] {
    for (const auto& [face, language] : faces)
      if (Image* img = face.get()) img->color = Lang::langType == language ? UiStyle::primary : UiStyle::row;
  };
  // Called once by hand to light the current language from the start, then registered for later
  // switches.
  lightChoice();
  texts.relabel.push_back(lightChoice);
  Ref<UIManager> uiRef(&ui);
  texts.relabel.push_back([uiRef] {
    if (UIManager* u = uiRef.get()) RelabelLiveTexts(*u);
  });

  // Sound.
  Caption(p, texts, &Lang::SoundMusic, 62);
  Slider* music = VolumeSlider(p, "Music", 62, BackGroundAudio::GetMusicVolume());
  Caption(p, texts, &Lang::SoundEffects, -18);
  Slider* effects = VolumeSlider(p, "Effects", -18, BackGroundAudio::GetEffectsVolume());
  // Adding 0.5 before the cast rounds to the nearest whole number: 41.99 is stored as 42, where a
  // bare cast would give 41.
  music->onValueChanged.Subscribe(screen, [](float v) { BackGroundAudio::SetMusicVolume(static_cast<int>(v + 0.5f)); });
  effects->onValueChanged.Subscribe(screen,
                                    [](float v) { BackGroundAudio::SetEffectsVolume(static_cast<int>(v + 0.5f)); });
  ButtonParts mute = MakeButton(p, "Mute", {0, -104}, {360, 68}, UiStyle::row, 28);
  Ref<Text> muteCaption(mute.label);
  // The caption names the present state, not what a click would do: muted reads SoundOff. First
  // text, click and language change all use this one function, so they cannot disagree.
  auto muteText = [] { return BackGroundAudio::GetMuted() ? Lang::SoundOff() : Lang::SoundOn(); };
  texts.extras.push_back({mute.label, muteText});
  mute.label->SetText(muteText());
  OnClick(mute.button, screen, [muteCaption, muteText] {
    BackGroundAudio::SetMuted(!BackGroundAudio::GetMuted());
    if (Text* t = muteCaption.get()) t->SetText(muteText());
  });

  // Fullscreen: only where there is a window to switch.
  Caption(p, texts, &Lang::SettingsFullscreen, -196);
  ButtonParts full = MakeButton(p, "Fullscreen", {160, -196}, {200, 68}, UiStyle::row, 28);
  Ref<Text> fullCaption(full.label);
  // An unset isFullscreen counts as off; calling it unchecked would throw.
  auto fullText = [] {
    const DisplaySwitch& d = Fullscreen();
    return d.isFullscreen && d.isFullscreen() ? Lang::SettingsOn() : Lang::SettingsOff();
  };
  texts.extras.push_back({full.label, fullText});
  full.label->SetText(fullText());
  auto* follow = full.label->gameObject()->AddComponent<FollowsFullscreen>();
  follow->label = full.label;
  follow->text = fullText;
  Ref<Button> fullButton(full.button);
  OnClick(full.button, screen, [fullCaption, fullText] {
    DisplaySwitch& d = Fullscreen();
    // With no toggle set, a click only rereads the state into the caption.
    if (d.toggle) d.toggle();
    if (Text* t = fullCaption.get()) t->SetText(fullText());
  });

  ButtonParts close = MakeButton(p, "Close", {0, -322}, {320, 88}, UiStyle::panelRim, 34);
  texts.extras.push_back({close.label, &Lang::SettingsClose});
  Ref<GameObject> self(screen);
  OnClick(close.button, screen, [self] {
    if (GameObject* s = self.get()) s->SetActive(false);
  });

  // The ways in: a round button on the title card, a row on the pause panel.
  auto open = [self, fullButton, fullCaption, fullText] {
    // Decided at each opening and not at build time, so a toggle assigned after the panel was
    // built still enables the button. The caption is refreshed here too, before the panel shows.
    if (Button* f = fullButton.get()) f->interactable = static_cast<bool>(Fullscreen().toggle);
    if (Text* t = fullCaption.get()) t->SetText(fullText());
    if (GameObject* s = self.get()) s->SetActive(true);
  };
  if (GameObject* card = ui.titlecard ? ui.titlecard->gameObject() : nullptr) {
    ButtonParts gear = RoundButton(card, "Settings", {0, 1}, {62, -60});
    SettingsGlyph(gear.button->gameObject());
    OnClick(gear.button, screen, open);
    b.out->titleSettings = gear.button;
  }
  if (GameObject* pause = ui.pausePanel ? ui.pausePanel->gameObject() : nullptr) {
    // The pauseExtras box is 400 by 96, the same as this row, so the row fills it exactly. Without
    // that box the row lands in the centre of the pause screen.
    GameObject* host = b.out->pauseExtras ? b.out->pauseExtras.get() : pause;
    ButtonParts row = MakeButton(host, "Settings", {0, 0}, {400, 96}, UiStyle::row);
    texts.extras.push_back({row.label, &Lang::Settings});
    OnClick(row.button, screen, open);
    b.out->pauseSettings = row.button;
  }

  // Back closes the panel as its Close button does.
  ui.AddBackStep(self, [self] {
    if (GameObject* s = self.get()) s->SetActive(false);
  });

  b.out->settings = screen;
  b.out->musicVolume = music;
  b.out->effectsVolume = effects;
  b.out->mute = mute.button;
  // Each entry holds only the image, so the button is looked up on the image's own object.
  b.out->languageEnglish = faces[0].first ? faces[0].first->gameObject()->GetComponent<Button>() : nullptr;
  b.out->languageVietnamese = faces[1].first ? faces[1].first->gameObject()->GetComponent<Button>() : nullptr;
  b.out->fullscreen = full.button;
  // Hidden last; from here on the open lambda is what shows it.
  screen->SetActive(false);
}

}  // namespace volleyra_app
