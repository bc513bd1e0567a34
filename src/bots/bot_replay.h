#pragma once
// The bot's look into the future: a copy of the live board's state (bricks with their numbers,
// special bricks, pickups, walls and floor) on which a whole volley is flown ahead of time. The
// balls step through the same BallStep code and the same ray tests against the live colliders as
// the real balls (found through a grid of the board, shared between balls on the same path); what
// the volley does to the board (bricks broken, specials set off, pickups taken) is kept in the
// replay, so the board itself is never touched.
#include <cstdint>
#include <vector>

#include "board/BallStep.h"
#include "bot_clear_space.h"
#include "bot_ray_grid.h"
#include "platform/core/math.h"

namespace platform {
class Collider2D;
class GameObject;
class Engine;
}  // namespace platform

namespace volleyra_app {

// An axis-aligned rectangle in world units.
struct ReplayBox {
  platform::Vector2 centre, half;
  bool Overlaps(const ReplayBox& o, float skin) const;
  float DistanceTo(platform::Vector2 p) const;
};

struct ReplayItem {
  enum class Kind { Brick, Special, AddBall, AddCoin, X2Damage, GridUp };
  Kind kind = Kind::Brick;
  const platform::GameObject* object = nullptr;
  int count = 0;           // a brick's number
  ReplayBox bounds;        // a brick's or special's outline (what a clearing area meets)
  ReplayBox area;          // a special's clearing area
  platform::Vector2 centre;  // a pickup's trigger circle
  float radius = 0;
};

struct ReplayBoard {
  std::vector<ReplayItem> items;
  platform::Vector3 start;  // where the volley leaves the launcher
  int balls = 0;
  float speed = 0;
  float spawnFrequency = 0;
  int damage = 1;
  float ballRadius = 0;
  float stuckSeconds = 15;
  platform::Vector3 nudge;
  std::vector<float> ballTimers;  // each ball's stuck clock, carried over from earlier volleys
  std::vector<float> ballIdle;    // and its idle clock
  uint32_t rayMask = 0;
  ClearSpace space;  // where a ball's ray cannot meet any collider on rayMask
  // The colliders on rayMask, as a grid of their boxes, each with its item (or -1) and what a
  // ball makes of it.
  RayGrid grid;
  std::vector<const platform::Collider2D*> colliders;
  std::vector<int> colliderItems;
  std::vector<Corvane::Volleyra::BallStep::Contact> colliderContacts;
  ReplayBox floor;
  float lossLineY = 0;  // a brick at or below this after the next step down loses the game
  float stepX = 1;
  int monsterHealth = 0;  // hits still needed; 0 or less: the monster cannot die (Survival)
  // The engine's clock when the release is handled, so launches fall between the same steps.
  double time = 0, accumulator = 0;
  float frameSeconds = 1.0f / 60.0f, fixedSeconds = 0.02f;
  int maxStepsPerFrame = 8;

  // No board item is on its way to another row. Ray casts see the colliders as of the last physics
  // step, so a replay is only true to the game a step after the board came to rest.
  static bool AtRest();
  // Reads the live board; false when there is no board or launcher to read.
  static bool Capture(platform::Engine& engine, ReplayBoard& out);
  // The clock as it will be `frames` frames of `frameSeconds` later.
  void AdvanceClock(int frames);
};

struct ReplayResult {
  bool win = false;
  bool safe = true;        // no brick reaches the bottom line after the next step down
  bool landed = true;      // every ball landed within the replay's time
  int bricksBroken = 0;    // by balls and by specials
  int specialsSetOff = 0;
  int damage = 0;          // points taken off bricks by balls
  int pickups = 0;
  int addBalls = 0;
  float launcherX = 0;     // where the launcher ends: between the outermost landings
  std::vector<const platform::GameObject*> broken;  // in the order they went
  std::vector<float> landings;                      // each ball's landing x, in landing order
};

class BotReplay {
 public:
  // Flies a volley in unit direction `dir` over `board`. Deterministic; the board is not changed.
  static ReplayResult Fly(const ReplayBoard& board, platform::Vector2 dir, float maxSeconds = 60.0f);
};

}  // namespace volleyra_app
