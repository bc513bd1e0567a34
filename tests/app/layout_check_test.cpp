// The screens as a player reads them, in both languages and at two window sizes: no text runs out
// of its box, no control lies over another, the toast keeps clear of the buttons, and the
// launcher's ball count never slips under a HUD control wherever the launcher stands.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "board/CameraTools.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "game_steps.h"
#include "options.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/ShopHud.h"
#include "skills/Tutorial.h"
#include "story/CameraManager.h"
#include "story/DataManager.h"

using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::GameObject;
using platform::Rect;

namespace {

// The smaller right edge minus the larger left edge gives the shared width, negative when the two
// lie apart; height works the same way. Both must exceed one unit, so neighbours that touch or
// cross by a rounding error do not count: spans 0 to 100 and 99.5 to 200 share 0.5 and pass as
// separate.
bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 1 && h > 1;
}

// Walks up to the root, putting each parent's name in front, so a failure message can tell apart
// objects that share a name, as in "Panel/Row/Buy Button".
std::string Describe(const GameObject* go) {
  std::string path = go->name();
  for (const platform::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class LayoutCheckTest : public testsupport::EngineTest {
 protected:
  // The logical size and the language are static and outlive the engine, so both are put back
  // here; otherwise the last setup's 540 x 960 would carry over into whatever test runs next in
  // this process.
  void TearDown() override {
    platform::Screen::SetLogicalSize(platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
    Lang::langType = platform::SystemLanguage::Vietnamese;
    EngineTest::TearDown();
  }

  void Build(const char* lang) {
    volleyra_app::Options o;
    o.lang = lang;
    std::string error;
    game = volleyra_app::GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
    Run(0.1f);
  }
  // RunGame counts unscaled time, so a wait still ends when an open screen has slowed or stopped
  // the game clock.
  void Run(float seconds) { testsupport::RunGame(engine(), *game, seconds, kFrame); }
  UIManager& ui() { return *UIManager::Instantiate; }

  // Every active label under `root` fits its rectangle at the size it is drawn.
  void ExpectTextsFit(const GameObject* root, const std::string& where) {
    // Empty and disabled labels draw nothing, so they cannot run out of their box.
    for (platform::Text* t : root->GetComponentsInChildren<platform::Text>()) {
      if (t->text().empty() || !t->enabled()) continue;
      platform::RectTransform* rt = platform::RectTransform::Of(t->gameObject());
      const Rect r = rt->rect();
      const float size = t->EffectiveFontSize();
      platform::Font& font = platform::Font::Get(t->fontStyle);
      std::vector<std::string> lines;
      // A label set to Overflow breaks only at its own newlines, so its width is the likely
      // failure. The others are wrapped to the box first, and there text that is too long shows up
      // as too many lines in the height check below.
      if (t->horizontalOverflow == platform::Text::HorizontalWrapMode::Overflow) {
        std::istringstream in(t->text());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
      } else {
        lines = platform::Text::WrapLines(t->text(), size, t->fontStyle, r.width);
      }
      for (const std::string& l : lines)
        EXPECT_LE(font.MeasureWidth(l, size), r.width + 0.5f)
            << where << ": \"" << l << "\" is wider than " << Describe(t->gameObject());
      // Half a unit is allowed for rounding: three lines of 30 need 90, which passes in a box of
      // 89.6 and fails in one of 89.
      EXPECT_LE(static_cast<float>(lines.size()) * font.LineHeight(size), r.height + 0.5f)
          << where << ": \"" << t->text() << "\" is taller than " << Describe(t->gameObject());
    }
  }

  // The rectangle a press reaches: a control in a scrolling list only where its viewport shows it.
  static bool Reachable(platform::Button* b, Rect& out) {
    // Outside a scrolling list, or in one with no viewport, the whole rectangle stands as the
    // answer. When the result is false, `out` still holds that uncut rectangle, so callers must
    // test the result before using it.
    out = platform::RectTransform::Of(b->gameObject())->worldRect();
    if (auto* list = b->GetComponentInParent<platform::ScrollRect>())
      if (platform::RectTransform* view = list->viewport.get()) {
        const Rect v = view->worldRect();
        // Cuts the button down to the part inside the viewport: one spanning y 100 to 180 in a
        // view that starts at 150 becomes y 150, height 30. A remainder of one unit or less counts
        // as hidden, the same margin Overlap uses.
        const float x0 = std::max(out.x, v.x), y0 = std::max(out.y, v.y);
        const float x1 = std::min(out.x + out.width, v.x + v.width), y1 = std::min(out.y + out.height, v.y + v.height);
        if (x1 - x0 <= 1 || y1 - y0 <= 1) return false;
        out = {x0, y0, x1 - x0, y1 - y0};
      }
    return true;
  }
  // Buttons that are not interactable are left out, so they may lie under or over others without
  // failing a check. The pointers belong to the scene and are good only while it lives.
  static std::vector<std::pair<Rect, const GameObject*>> Controls(const GameObject* root) {
    std::vector<std::pair<Rect, const GameObject*>> out;
    for (platform::Button* b : root->GetComponentsInChildren<platform::Button>()) {
      Rect r;
      if (b->interactable && Reachable(b, r)) out.emplace_back(r, b->gameObject());
    }
    return out;
  }
  // No two controls under `root` (and the extra marks given) lie over each other.
  void ExpectNoCoveredControl(const GameObject* root, const std::string& where,
                              std::vector<const GameObject*> marks = {}) {
    // Marks are objects that are not buttons but must stay clear too. Null or inactive ones are
    // skipped, so a caller may pass a mark that applies to just some screens. Starting j after i
    // compares each pair once and nothing with itself: five controls make ten checks.
    auto controls = Controls(root);
    for (const GameObject* m : marks)
      if (m && m->activeInHierarchy()) controls.emplace_back(platform::RectTransform::Of(m)->worldRect(), m);
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i].first, controls[j].first))
            << where << ": " << Describe(controls[i].second) << " and " << Describe(controls[j].second);
  }

  std::unique_ptr<volleyra_app::GameScene> game;
};

// `open` shows a screen and returns the root whose labels and controls are checked. All screens of
// one setup share a single game, so `close` has to clear the way for the next entry.
struct Screen {
  const char* name;
  std::function<GameObject*(UIManager&)> open;
  std::function<void(UIManager&)> close;
};

TEST_F(LayoutCheckTest, EveryScreenReadsInBothLanguagesAtTwoSizes) {
  // Order matters: the title entry opens nothing and relies on the card still being up after
  // Build, while the HUD entries hide that card and do not bring it back.
  const Screen screens[] = {
      {"title", [](UIManager& u) { return u.titlecard->gameObject(); }, [](UIManager&) {}},
      {"settings",
       [](UIManager& u) {
         GameObject* s = u.transform()->Find("Settings")->gameObject();
         s->SetActive(true);
         return s;
       },
       [](UIManager& u) { u.transform()->Find("Settings")->gameObject()->SetActive(false); }},
      {"shop",
       [](UIManager& u) {
         u.DisplayShop(true);
         return u.ShopHud->gameObject();
       },
       [](UIManager& u) { u.DisplayShop(false); }},
      {"reward",
       [](UIManager& u) {
         u.ShowReward(true);
         return u.reward->gameObject();
       },
       [](UIManager& u) { u.ShowReward(false); }},
      {"rate",
       [](UIManager& u) {
         u.showRateUs(true);
         return u.rateUsPanel->gameObject();
       },
       [](UIManager& u) { u.showRateUs(false); }},
      {"game over",
       [](UIManager& u) {
         u.DisplayGameOver(true);
         return u.gameOver->gameObject();
       },
       [](UIManager& u) { u.DisplayGameOver(false); }},
      {"win",
       [](UIManager& u) {
         u.DisplayWin(true);
         return u.win->gameObject();
       },
       [](UIManager& u) { u.DisplayWin(false); }},
      {"pause",
       [](UIManager& u) {
         // The HUD is put up beneath the pause panel, but only the panel is returned, so HUD
         // labels are not measured here. Closing undoes the two in reverse.
         u.DisplayHUD(true);
         u.DisplayPauseGame(true);
         return u.pausePanel->gameObject();
       },
       [](UIManager& u) {
         u.DisplayPauseGame(false);
         u.DisplayHUD(false);
       }},
      {"hud",
       [](UIManager& u) {
         u.DisplayTitlecard(false);
         u.DisplayHUD(true);
         // Switched on by hand so that the button takes part in the overlap check without a volley
         // in flight.
         u.SpeedUpBtn->SetActive(true);
         // The longest labels the HUD meets: the coin ceiling and the longest monster name.
         u.SetHudCoin(Utils::CoinCeiling);
         u.EnermyHealthText->SetText(Lang::MonsterName("Alien") + "  9999/9999");
         u.budCurrentLevel->SetText(Lang::LevelText(30));
         return u.hud->gameObject();
       },
       [](UIManager& u) { u.DisplayHUD(false); }},
      {"survival hud",
       [](UIManager& u) {
         u.DisplayTitlecard(false);
         u.DisplayHUD(true);
         // Survival shows scores where a story fight shows the level and the monster's health, so
         // the groups are swapped by hand. `close` must swap them back, because the ball count
         // check further down reads the same HUD.
         u.hudScorePanel->SetActive(true);
         u.budCurrentLevel->gameObject()->SetActive(false);
         u.EnermyHealthSlider->gameObject()->SetActive(false);
         u.hudCurrentScore->SetText(std::to_string(Utils::CoinCeiling));
         u.SetHUDBestScore(Utils::CoinCeiling);
         return u.hud->gameObject();
       },
       [](UIManager& u) {
         u.hudScorePanel->SetActive(false);
         u.budCurrentLevel->gameObject()->SetActive(true);
         u.EnermyHealthSlider->gameObject()->SetActive(true);
         u.DisplayHUD(false);
       }},
  };
  struct Setup {
    const char* lang;
    int width, height;
  };
  // 540 x 960 is 720 x 1280 at three quarters, the same 9:16 shape, so a failure at only one of
  // them points to size and not to proportions.
  for (const Setup& s : {Setup{"en", 720, 1280}, Setup{"vi", 720, 1280}, Setup{"en", 540, 960}, Setup{"vi", 540, 960}}) {
    const std::string where = std::string(s.lang) + " " + std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(where);
    // The restart comes first, then the window size and the saved progress, and only then Build,
    // so the scene is created with all of them already in place.
    RestartEngine();
    platform::Screen::SetLogicalSize(s.width, s.height);
    Utils::SetHighestLevel(31);  // every level cleared: the badge shows, Survival is open
    Utils::AddCoins(Utils::CoinCeiling);
    Build(s.lang);
    for (const Screen& screen : screens) {
      GameObject* root = screen.open(ui());
      Run(0.3f);
      ExpectTextsFit(root, where + " " + screen.name);
      // The badge is passed for the title card alone; for every other screen the mark is null and
      // is skipped.
      ExpectNoCoveredControl(root, where + " " + screen.name,
                             {root == ui().titlecard->gameObject() ? ui().BtnStoryFinished.get() : nullptr});
      screen.close(ui());
      Run(0.6f);
    }

    // A toast over the reward panel keeps clear of its Close button and every other control.
    ui().ShowReward(true);
    Toast::instance->ShowMessage(Lang::RateNoBrowser(), 3);
    Run(0.4f);
    // Measured on the toast's background, which is what would hide a button, and not on its text.
    const Rect pill = Toast::instance->backgroundTransform->worldRect();
    for (const auto& [rect, control] : Controls(ui().reward->gameObject()))
      EXPECT_FALSE(Overlap(pill, rect)) << where << ": the toast covers " << Describe(control);
    ExpectTextsFit(Toast::instance->gameObject(), where + " toast");
    ui().ShowReward(false);

    // The shop's upgrade hint lies under the shop's card, with and without the banner's strip.
    GameObject* hint = Tutorial::Instantite->tutorialTextPanel.get();
    ASSERT_TRUE(hint);
    for (int banner = 0; banner < 2; ++banner) {
      ui().DisplayShop(true);
      // Called after DisplayShop so that this pass's choice of banner is the last one made before
      // measuring. The first pass is without it, the second with it.
      AdManager::singleton->ShowBanner(banner == 1);
      hint->SetActive(true);
      Run(0.1f);
      platform::Transform* card = ui().ShopHud->transform()->Find("Shop Panel");
      ASSERT_TRUE(card);
      EXPECT_FALSE(Overlap(platform::RectTransform::Of(card->gameObject())->worldRect(),
                           platform::RectTransform::Of(hint)->worldRect()))
          << where << ": the upgrade hint covers the shop's card";
      hint->SetActive(false);
      ui().DisplayShop(false);
      Run(0.6f);
    }

    // The ball count beside the launcher at either wall and in the middle, during a fight, and
    // with the skill bar lifted over the banner's strip (as under the pause panel).
    ui().DisplayTitlecard(false);
    ui().DisplayHUD(true);
    auto* launcher = Corvane::Volleyra::Player::Instantiate.get();
    ASSERT_TRUE(launcher);
    platform::Camera* cam = CameraManager::CalculateCam.get();
    ASSERT_TRUE(cam);
    // The board's rectangle is in world units, like the launcher's position. The three x values
    // below are 0.15 inside each wall and the exact middle; with the banner off and on that makes
    // six placements per setup.
    const Rect board = CameraTools::GetScreenRect(*cam);
    platform::Transform* count = launcher->transform()->Find("RemainingBalls");
    ASSERT_TRUE(count);
    for (int banner = 0; banner < 2; ++banner)
    for (float x : {board.x + 0.15f, board.x + board.width * 0.5f, board.x + board.width - 0.15f}) {
      AdManager::singleton->ShowBanner(banner == 1);
      platform::Vector3 at = launcher->transform()->position();
      // Only x changes; the launcher keeps its own height and depth.
      launcher->transform()->SetPosition({x, at.y, at.z});
      launcher->SetNRemainingBalls(188);
      launcher->DisplayNRemainingBalls(true);
      // Frames must pass after the move and the banner switch, so that the label and the skill bar
      // are read where they end up.
      Run(0.05f);
      auto* label = count->gameObject()->GetComponent<platform::TextMesh>();
      const platform::Vector2 size = label->localSize();
      const platform::Vector3 c = count->position();
      // Controls are measured in screen units, so the label's corners are projected through the
      // board camera before comparing. The box takes the label's position as its centre: at x 2
      // and width 1 it spans 1.5 to 2.5 in the world.
      const platform::Vector3 lo = cam->WorldToScreenPoint({c.x - size.x / 2, c.y - size.y / 2, c.z});
      const platform::Vector3 hi = cam->WorldToScreenPoint({c.x + size.x / 2, c.y + size.y / 2, c.z});
      const Rect text{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      // Beside a wall the label could also run off the window, which the overlap check would not
      // notice.
      EXPECT_GE(lo.x, 0) << where << " at x " << x;
      EXPECT_LE(hi.x, static_cast<float>(s.width)) << where << " at x " << x;
      for (const auto& [rect, control] : Controls(ui().hud->gameObject()))
        EXPECT_FALSE(Overlap(text, rect)) << where << ": the ball count at x " << x << (banner ? " with the banner" : "")
                                          << " is under " << Describe(control);
    }
  }
}

}  // namespace
