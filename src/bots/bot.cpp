#include "bot.h"

#include <cmath>

#include "board/AddBall.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "bot_replay.h"
#include "bot_search.h"

namespace volleyra_app {

using platform::Vector2;
using platform::Vector3;

namespace {
constexpr int kThinkFrames = 24;  // a short pause before each shot, as a person takes
constexpr int kDragFrames = 8;
constexpr float kMinAngle = 18.0f;  // degrees above the launcher line
constexpr float kDragLength = 2.5f; // world units pulled back
}  // namespace

bool ParseBotKind(const std::string& name, BotKind& out) {
  if (name == "rule") out = BotKind::Rule;
  else if (name == "search") out = BotKind::Search;
  else return false;
  return true;
}

const char* BotKindName(BotKind kind) { return kind == BotKind::Search ? "search" : "rule"; }

Bot::Bot(platform::Engine& engine, platform::Ref<platform::Camera> boardCamera, uint32_t seed, BotSettings settings)
    : engine_(engine), sim_(engine), camera_(boardCamera), settings_(settings), rng_(seed),
      aimRng_(seed ^ 0xa1e770u) {}

bool Bot::LauncherListens() const {
  // The skill indicator listens to the same swipes; only the launcher's own subscription counts.
  Corvane::Volleyra::Player* p = Corvane::Volleyra::Player::Instantiate.get();
  // Screens closing hand the finger back to the launcher even before a fight has given it balls.
  return p && p->isSubscribed() && !p->balls.empty();
}

Vector2 Bot::ToScreen(Vector3 world) const {
  Vector3 s = camera_->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector3 Bot::ChooseAim() {
  float angle = 90;
  if (settings_.kind == BotKind::Search) {
    ReplayBoard board;
    if (ReplayBoard::Capture(engine_, board)) {
      // The release is handled in the frame after the drag's last move.
      board.AdvanceClock(kDragFrames + 1);
      angle = BotSearch::Choose(board).angle;
    }
  } else {
    angle = RuleAngle();
  }
  if (settings_.aimErrorDegrees > 0) {
    std::normal_distribution<float> error(0.0f, settings_.aimErrorDegrees);
    angle += error(aimRng_);
  }
  angle = platform::Mathf::Clamp(angle, BotSearch::kMinAngle, BotSearch::kMaxAngle);
  lastAngle_ = angle;
  const float rad = angle * platform::Mathf::Deg2Rad;
  return {std::cos(rad), std::sin(rad), 0};
}

float Bot::RuleAngle() {
  using Corvane::Volleyra::GameManager;
  using Corvane::Volleyra::Player;
  Vector3 from = Player::Instantiate->transform()->position();
  std::uniform_real_distribution<float> jitter(-0.35f, 0.35f);
  Vector3 target = from + Vector3(0, 5, 0);
  // An extra ball is worth most early on; otherwise the lowest item is the most urgent.
  float best = -1e9f;
  if (GameManager* gm = GameManager::Instantiate.get()) {
    for (const auto& cell : gm->cells()) {
      if (!cell || !cell->activeInHierarchy()) continue;
      Vector3 p = cell->transform()->position();
      float score = -p.y;
      if (cell->GetComponent<Corvane::Volleyra::AddBall>()) score += 2.5f * gm->stepX;
      if (score > best) {
        best = score;
        target = p;
      }
    }
    float step = gm->stepX;
    target.x += jitter(rng_) * step;
  }
  Vector3 d = target - from;
  d.z = 0;
  float angle = std::atan2(d.y, d.x) * platform::Mathf::Rad2Deg;
  return platform::Mathf::Clamp(angle, kMinAngle, 180.0f - kMinAngle);
}

void Bot::BeforeFrame() {
  if (!camera_) return;
  // Never in the middle of the bot's own drag: there is one finger.
  if (skills_ && phase_ != Phase::Dragging &&
      skills_->Step(phase_ == Phase::Waiting && LauncherListens() && frames_ + 1 >= kThinkFrames))
    return;
  ++frames_;
  switch (phase_) {
    case Phase::Waiting:
      if (!LauncherListens() || !ReplayBoard::AtRest()) {
        frames_ = 0;
        return;
      }
      if (frames_ < kThinkFrames) return;
      {
        // The aim is the press point minus the current point: pull back against the direction.
        Vector3 dir = ChooseAim();
        Vector3 from = Corvane::Volleyra::Player::Instantiate->transform()->position();
        pressWorld_ = from + Vector3(0, 3.0f, 0);
        releaseWorld_ = pressWorld_ - dir * kDragLength;
      }
      sim_.PointerDown(ToScreen(pressWorld_));
      phase_ = Phase::Dragging;
      frames_ = 0;
      return;
    case Phase::Dragging:
      sim_.PointerMove(ToScreen(Vector3::Lerp(pressWorld_, releaseWorld_, static_cast<float>(frames_) / kDragFrames)));
      if (frames_ >= kDragFrames) {
        sim_.PointerUp(ToScreen(releaseWorld_));
        ++volleys_;
        phase_ = Phase::Watching;
        frames_ = 0;
      }
      return;
    case Phase::Watching:
      // Wait for the volley to take the launcher off the input, then for the next turn.
      if (!LauncherListens() || frames_ > 120) {
        phase_ = Phase::Waiting;
        frames_ = 0;
      }
      return;
  }
}

}  // namespace volleyra_app
