/*
 * Passes the battle's calls on to the screens and the music as far as the build has them.
 * __has_include decides whether a class is known, and a requires test whether it has the member.
 * The instance is looked up at each call, and a missing one makes the call do nothing, except in
 * OnPlayButton, which turns to the camera.
 */
#include "story/StoryLinks.h"

#include "story/CameraManager.h"

#if __has_include("screens/UIManager.h")
#include "screens/UIManager.h"
#define VOLLEYRA_STORY_HAS_UI 1
#endif
#if __has_include("story/BackGroundAudio.h")
#include "story/BackGroundAudio.h"
#define VOLLEYRA_STORY_HAS_MUSIC 1
#endif

// The screens and the music grow while the battle is written: each call uses the member when the
// class has it and otherwise does what the battle itself needs.
namespace StoryLinks {
namespace {

// A template because `if constexpr` drops a branch uncompiled only when it depends on a template
// parameter; in a plain function a missing member would be a compile error. The helpers below rely
// on the same rule.
template <class UI>
void ShowHealthOn(UI* ui, int health, int maxHealth) {
  if constexpr (requires { ui->EnermyHealthSlider.get()->value; }) {
    // Value first, then the maximum, as the bar has always been fed.
    if (auto* slider = ui->EnermyHealthSlider.get()) {
      slider->value = static_cast<float>(health);
      slider->maxValue = static_cast<float>(maxHealth);
    }
  }
}

// The result tells whether the screen has the member, so the caller knows if it must act itself.
template <class UI>
bool PlayButtonOn(UI* ui) {
  if constexpr (requires { ui->OnPlayButton(); }) {
    ui->OnPlayButton();
    return true;
  }
  return false;
}

template <class UI>
void WinOn(UI* ui, bool shown) {
  if constexpr (requires { ui->DisplayWin(shown); }) ui->DisplayWin(shown);
}

template <class UI>
void RaiseOn(UI* ui) {
  if constexpr (requires { ui->PlayButtonClicked.Invoke(); }) ui->PlayButtonClicked.Invoke();
}

template <class M>
void MusicOn(M* music, bool on) {
  if constexpr (requires { music->PlayBackGroundSound(on); }) music->PlayBackGroundSound(on);
}

}  // namespace

#ifdef VOLLEYRA_STORY_HAS_UI
using Corvane::Volleyra::UIManager;
#endif

void ShowEnemyHealth(int health, int maxHealth) {
#ifdef VOLLEYRA_STORY_HAS_UI
  if (UIManager* ui = UIManager::Instantiate.get()) ShowHealthOn(ui, health, maxHealth);
#else
  (void)health;
  (void)maxHealth;
#endif
}

void OnPlayButton() {
#ifdef VOLLEYRA_STORY_HAS_UI
  if (UIManager* ui = UIManager::Instantiate.get())
    if (PlayButtonOn(ui)) return;
#endif
  // Reached without the screens, without an instance or without the member, so the camera still
  // moves to the play angle.
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->LookAtPlayAngle();
}

void DisplayWin(bool shown) {
#ifdef VOLLEYRA_STORY_HAS_UI
  if (UIManager* ui = UIManager::Instantiate.get()) WinOn(ui, shown);
#else
  (void)shown;
#endif
}

void RaisePlayButtonClicked() {
#ifdef VOLLEYRA_STORY_HAS_UI
  if (UIManager* ui = UIManager::Instantiate.get()) RaiseOn(ui);
#endif
}

void PlayBackGroundSound(bool on) {
#ifdef VOLLEYRA_STORY_HAS_MUSIC
  if (BackGroundAudio* music = BackGroundAudio::Instantiate.get()) MusicOn(music, on);
#else
  (void)on;
#endif
}

}  // namespace StoryLinks
