#pragma once
// Procedural sound effects and music. Every function builds a new clip (mono, 44.1 kHz); the same
// arguments always give the same samples, so a seed picks a variation repeatably.
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace platform {

class Synth {
 public:
  static constexpr int kRate = 44100;

  // Short pluck for a ball hitting a brick; the seed shifts the pitch a little (about +-6 %) so
  // a few variants keep rapid hits from sounding mechanical.
  static AudioClipPtr BrickHit(uint32_t seed = 0);
  static AudioClipPtr Pickup();          // bright rising blip
  static AudioClipPtr Coin();            // two-note chime
  static AudioClipPtr Laser();           // falling zap
  static AudioClipPtr Explosion(uint32_t seed = 0);  // noise burst with a low thump
  static AudioClipPtr Loss();            // falling, wobbling tone
  static AudioClipPtr ButtonClick();     // tiny tick
  static AudioClipPtr Heal();            // shimmering rising arpeggio
  static AudioClipPtr Whoosh(uint32_t seed = 0);     // wing flap / swing
  static AudioClipPtr Roar(uint32_t seed = 0);       // monster scream
  static AudioClipPtr Thud(uint32_t seed = 0);       // heavy landing
  static AudioClipPtr FireBreath(uint32_t seed = 0); // rushing hiss
  static AudioClipPtr Impact(uint32_t seed = 0);     // projectile hitting home

  // A battle loop of `bars` bars of 4/4 at `bpm`: drums, bass and an arpeggiated minor
  // progression chosen by the seed. Ends on a bar line, so it loops or chains cleanly.
  static AudioClipPtr BattleMusic(uint32_t seed, int bars = 8, float bpm = 124.0f);
};

}  // namespace platform
