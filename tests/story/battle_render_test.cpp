// Draws the battle band offscreen for each monster and checks the picture is a scene, not a
// blank sky: the monster and the hero stand out. The pictures are written for people to look at
// (VOLLEYRA_TEST_OUTPUT, or the temporary folder). Skipped when no GL context can be made.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine_fixture.h"
#include "platform/render/renderer.h"
#include "story/BattleSceneBuilder.h"

using namespace platform;

namespace {

class BattleRenderTest : public testsupport::EngineTest {};

TEST_F(BattleRenderTest, EachMonsterReadsAgainstItsSet) {
  auto& r = engine().Service<Renderer>();
  std::string error;
  if (!r.CreateOffscreen(&error)) GTEST_SKIP() << "no OpenGL context: " << error;
  BattleScene battle = BuildBattleScene();
  const char* dir = std::getenv("VOLLEYRA_TEST_OUTPUT");
  std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
  r.SetSuspended(true);  // only the captured frames are drawn
  auto capture = [&](const std::string& file, std::vector<uint8_t>& px, int& w, int& h) {
    r.SetSuspended(false);
    r.RenderFrame();
    r.SetSuspended(true);
    ASSERT_TRUE(r.ReadPixels(px, w, h));
    r.SaveScreenshot((out / file).string());
  };
  {
    StepSeconds(2.5f);  // the title angle, reached a second after start
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    capture("volleyra_battle_title.png", px, w, h);
  }
  for (int level : {1, 8, 15, 22, 29}) {
    battle.data->SelectLevel(level);
    StepSeconds(battle.director->RotateDuration + 0.1f);
    Enermy* tmpl = battle.data->CurrentEnermy.get();
    Enermy* live = Instantiate(*tmpl, battle.enemySpawnPoint->position() + tmpl->ErrorPos, tmpl->transform()->rotation());
    battle.data->CurrentEnermy = live;
    battle.director->StartLookEnermy = true;
    StepSeconds(level == 1 ? 9.0f : 3.5f);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    const std::string name = live->gameObject()->name();
    capture("volleyra_battle_" + name + ".png", px, w, h);
    // Distinct colours in the battle band (top third): a scene has many, a bare sky few.
    std::set<int> colours;
    for (int y = 0; y < h * 3 / 10; y += 2)
      for (int x = 0; x < w; x += 2) {
        const uint8_t* p = &px[(y * w + x) * 4];
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    EXPECT_GT(colours.size(), 300u) << name;
    // The blow itself, for people to look at.
    live->Attack.Invoke();
    StepSeconds(name == "Elemental" ? 2.6f : name == "Dragon" ? 1.0f : 0.6f);
    std::vector<uint8_t> attackPx;
    capture("volleyra_battle_" + name + "_attack.png", attackPx, w, h);
  }
}

}  // namespace
