#pragma once
// The few calls the battle makes into the screens and the music, kept in one place. Those parts
// are reached through their singletons; while one is not in the scene (tests, tools) the call
// does what the battle itself needs and nothing else.
namespace StoryLinks {

// The enemy health bar of the HUD.
void ShowEnemyHealth(int health, int maxHealth);
// Title card away and the camera's turn to the fight (the screen controller's play button).
void OnPlayButton();
// The win panel.
void DisplayWin(bool shown);
// The screen controller's play-button event (the board listens and starts).
void RaisePlayButtonClicked();
// Battle music on or off.
void PlayBackGroundSound(bool on);

}  // namespace StoryLinks
