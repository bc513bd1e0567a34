/*
 * Chooses a board skill and plays it through one simulated finger, a stage per call of Step. Step
 * first lets TapHudButton finish or start a HUD tap, then runs a state machine: press the skill
 * button, release it, wait for the indicator to follow, drag it into place, let go and wait for
 * the board to settle. Choose scores placements from brick positions read off the scene, and its
 * answer stays in choice_ until the drag needs it. frames_ counts the frames spent in the current
 * wait, so the steps that begin a wait set it to zero.
 */
#include "bot_skills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/Cell.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Utils.h"
#include "platform/ui/rect_transform.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "skills/SkillIndicator.h"

namespace volleyra_app {

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kDragFrames = 6;
constexpr int kSettleFrames = 75;   // the blast and the bricks' shrink, before aiming again
constexpr int kOpenTimeoutFrames = 40;
constexpr float kMinValue = 3.0f;   // fewer bricks than this are not worth an item

struct BrickAt {
  int column, row;
};

// Recovers grid cells from world positions, with y falling as rows go down. With a step of 1, a
// brick 3 right of and 4 below the container is column 2, row 4. Rounding absorbs small offsets
// while bricks move. Inactive items and items without a Cell are left out.
std::vector<BrickAt> Bricks(const GameManager& gm) {
  std::vector<BrickAt> out;
  const float s = gm.stepX;
  const Vector3 G = gm.gridContainer->transform()->position();
  for (const auto& item : gm.cells()) {
    if (!item || !item->activeInHierarchy() || !item->GetComponent<Corvane::Volleyra::Cell>()) continue;
    Vector3 p = item->transform()->position();
    out.push_back({static_cast<int>(std::lround((p.x - G.x) / s - 1)), static_cast<int>(std::lround((G.y - p.y) / s))});
  }
  return out;
}

}  // namespace

BotSkills::BotSkills(platform::Engine& engine, platform::Ref<platform::Camera> boardCamera,
                     platform::Ref<platform::Button> speedUp, platform::Ref<platform::Button> continueButton)
    : sim_(engine), camera_(boardCamera), speedUp_(speedUp), continue_(continueButton) {}

Vector2 BotSkills::ToScreen(Vector3 world) const {
  Vector3 s = camera_->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// True once a brick stands in the last three rows or lower: with 12 rows, from row 9 on. An empty
// board leaves lowest at -1.
bool BotSkills::BoardCloseToFull() const {
  GameManager* gm = GameManager::Instantiate.get();
  if (!gm || !gm->gridContainer) return false;
  int lowest = -1;
  for (const BrickAt& b : Bricks(*gm)) lowest = std::max(lowest, b.row);
  return lowest >= gm->numberOfRow - 3;
}

// Tries every bomb square, then every row, then every column, for the items in stock. Kind None
// means that nothing is worth playing.
BotSkills::Choice BotSkills::Choose() const {
  Choice best;
  GameManager* gm = GameManager::Instantiate.get();
  if (!gm || !gm->gridContainer) return best;
  const std::vector<BrickAt> bricks = Bricks(*gm);
  const int C = gm->numberOfColumn, R = gm->numberOfRow;
  // A brick near the bottom is the one about to end the game.
  auto weight = [R](const BrickAt& b) { return 1.0f + static_cast<float>(b.row) / static_cast<float>(R); };
  // Strictly greater, so a tie keeps the earlier candidate: bomb before row laser before column
  // laser, and the lower index within a kind.
  auto consider = [&](Choice::Kind kind, int x, int y, float value) {
    if (value > best.value) best = {kind, x, y, value};
  };
  if (Utils::GetBombItemQty() > 0)
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) {
        float v = 0;
        for (const BrickAt& b : bricks)
          if (std::abs(b.column - c) <= 1 && std::abs(b.row - r) <= 1) v += weight(b);
        // The indicator's row index stands one above the board's rows.
        consider(Choice::Kind::Bomb, c, r + 1, v);
      }
  if (Utils::GetHLazerItemQty() > 0)
    for (int r = 0; r < R; ++r) {
      float v = 0;
      for (const BrickAt& b : bricks) v += b.row == r ? weight(b) : 0.0f;
      consider(Choice::Kind::HLazer, C / 2, r + 1, v);
    }
  if (Utils::GetVLazerItemQty() > 0)
    for (int c = 0; c < C; ++c) {
      float v = 0;
      for (const BrickAt& b : bricks) v += b.column == c ? weight(b) : 0.0f;
      consider(Choice::Kind::VLazer, c, R / 2, v);
    }
  if (best.value < kMinValue) best = {};
  // With no board skill worth it, double damage helps against a crowded board.
  if (best.kind == Choice::Kind::None && Utils::GetX2ItemQty() > 0 && bricks.size() >= static_cast<size_t>(C * 2))
    best = {Choice::Kind::X2, 0, 0, static_cast<float>(bricks.size())};
  return best;
}

namespace {
// Where a finger touches a shown button; off screen when it is hidden.
Vector2 CentreOf(const platform::Ref<platform::Button>& button) {
  platform::RectTransform* rt = button ? platform::RectTransform::Of(button->gameObject()) : nullptr;
  if (!rt || !rt->gameObject()->activeInHierarchy()) return {-1, -1};
  platform::Rect r = rt->worldRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

// A result of {-1, -1} means there is nothing to touch; callers test x < 0 before pressing.
Vector2 BotSkills::ButtonCentre(Choice::Kind kind) const {
  UIManager* ui = UIManager::Instantiate.get();
  SkillHud* bar = ui ? ui->SkillHud.get() : nullptr;
  if (!bar) return {-1, -1};
  return CentreOf(kind == Choice::Kind::Bomb     ? bar->BombBtn
                  : kind == Choice::Kind::HLazer ? bar->HLazerBtn
                  : kind == Choice::Kind::VLazer ? bar->VLazerBtn
                                                 : bar->X2btn);
}

bool BotSkills::WillContinue() const {
  const int cost = GameConfig::instance ? GameConfig::instance->continueCost : 0;
  // The order matters: CentreOf gives -1 for a null or hidden button, which stops the test before
  // continue_ is dereferenced.
  return CentreOf(continue_).x >= 0 && continue_->interactable && Utils::GetCoins() >= cost;
}

bool BotSkills::TapHudButton() {
  // A tap spans two calls, down in one and up in the next. The release comes before the phase
  // check so that a finger put down here is lifted before anything else happens.
  if (tapping_) {
    sim_.PointerUp();
    tapping_ = false;
    return true;
  }
  // Skill gestures use the same simulated finger, so no HUD tap may start in the middle of one.
  if (phase_ != Phase::Idle) return false;
  const bool again = WillContinue();
  // Continue goes before speed-up when both could be tapped.
  const Vector2 at = again ? CentreOf(continue_) : speedUp_ && speedUp_->interactable ? CentreOf(speedUp_) : Vector2{-1, -1};
  if (at.x < 0) return false;
  sim_.PointerDown(at);
  tapping_ = true;
  ++(again ? continues_ : speedUps_);
  return true;
}

bool BotSkills::Step(bool mayStart) {
  GameManager* gm = GameManager::Instantiate.get();
  if (!camera_ || !gm) return false;
  if (TapHudButton()) return true;
  SkillIndicator* indicator = gm->skillIndicator.get();
  ++frames_;
  switch (phase_) {
    case Phase::Idle: {
      // The turn is marked as used just below, after these tests, so a turn whose board is not yet
      // crowded can still qualify on a later frame.
      if (!mayStart || gm->nTurn == lastTurn_ || !BoardCloseToFull()) return false;
      lastTurn_ = gm->nTurn;  // one try per turn, whatever comes of it
      choice_ = Choose();
      if (choice_.kind == Choice::Kind::None) return false;
      Vector2 at = ButtonCentre(choice_.kind);
      if (at.x < 0) return false;
      sim_.PointerDown(at);
      phase_ = Phase::Pressed;
      frames_ = 0;
      return true;
    }
    case Phase::Pressed:
      sim_.PointerUp();
      ++used_;
      frames_ = 0;
      // x2 needs no placement; wait out its 200 ms hand-back.
      phase_ = choice_.kind == Choice::Kind::X2 ? Phase::Settling : Phase::Opening;
      return true;
    case Phase::Opening: {
      if (!indicator || frames_ > kOpenTimeoutFrames) {
        phase_ = Phase::Idle;  // refused (or the shop opened): leave it for this turn
        return false;
      }
      if (!indicator->isFollowing()) return true;
      // The indicator moves with the finger from where a zero drag lands; aim the drag at the
      // chosen place, and never so short that the release would be ignored.
      const float s = gm->stepX;
      const Vector3 G = gm->gridContainer->transform()->position();
      // The drag vector is the target's own world position, which relies on a zero drag putting
      // the indicator at the world origin.
      Vector3 drag(G.x + s + s * static_cast<float>(choice_.x), G.y - s - s * static_cast<float>(choice_.y), 0);
      if (drag.magnitude() < 0.3f) drag.x += 0.35f * s;
      // The press starts at the camera's centre, flattened to z = 0 so that both ends of the drag
      // lie in one plane.
      pressWorld_ = camera_->transform()->position();
      pressWorld_.z = 0;
      releaseWorld_ = pressWorld_ + drag;
      sim_.PointerDown(ToScreen(pressWorld_));
      phase_ = Phase::Dragging;
      frames_ = 0;
      return true;
    }
    case Phase::Dragging:
      // frames_ was raised before the switch, so the first move covers 1/6 of the way and the
      // sixth reaches the target, where the finger is released in the same call.
      sim_.PointerMove(ToScreen(Vector3::Lerp(pressWorld_, releaseWorld_, static_cast<float>(frames_) / kDragFrames)));
      if (frames_ >= kDragFrames) {
        sim_.PointerUp(ToScreen(releaseWorld_));
        phase_ = Phase::Settling;
        frames_ = 0;
      }
      return true;
    case Phase::Settling:
      // Returning true holds the bot's aim back until the 75th frame, when the phase goes back to
      // Idle.
      if (frames_ < kSettleFrames) return true;
      phase_ = Phase::Idle;
      return false;
  }
  return false;
}

}  // namespace volleyra_app
