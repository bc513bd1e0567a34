// The board templates' tuning from templates.json: taken into the built templates, and refused
// with the field's name when it is missing, mistyped or out of range.
#include <filesystem>
#include <fstream>

#include "app/scene/board_templates.h"
#include "board/BoardData.h"
#include "play_fixture.h"
#include "platform/physics/circle_collider2d.h"

namespace playtest {
namespace {

using Corvane::Volleyra::BoardData;
using Corvane::Volleyra::BoardDataError;
using volleyra_app::BoardTemplates;
using volleyra_app::BoardTemplateSettings;

// A complete set of valid values from which each bad case is made by one text replacement. The
// cases search for exact pieces of it, so a change in spacing or numbers here must be repeated
// there.
const char* kGood = R"({
  "ballDiameter": 0.3, "ballColliderRadius": 0.08, "ballStuckSeconds": 12,
  "launcherOffsetRotation": 15, "numberOfDots": 12, "coinsPerPickup": 9, "coinRotateDuration": 0.5,
  "ballColor": "#FFFFFF", "ballX2Color": "#FF8800", "ballX2Emission": "#AA3300",
  "launcherColor": "#DDEEFF", "launcherEmission": "#112233", "backdropColor": "#101018", "boardColor": "#1C1E30"
})";

class PlayTemplatesTest : public testsupport::EngineTest {
 protected:
  // Makes the temporary directory usable as a full config directory: the shipped board and
  // difficulty files are copied next to the given templates text. Overwriting is needed because
  // one test calls this several times.
  std::string Write(const std::string& text) {
    std::filesystem::copy_file(BoardData::PathOf(BoardData::BoardFile), dataDir.path() / BoardData::BoardFile,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(BoardData::PathOf(BoardData::DifficultyFile),
                               dataDir.path() / BoardData::DifficultyFile,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dataDir.path() / BoardTemplates::File) << text;
    return dataDir.str();
  }
};

TEST_F(PlayTemplatesTest, TheBuiltTemplatesTakeTheDesignersValues) {
  volleyra_app::BoardSceneOptions options;
  options.configDir = Write(kGood);
  volleyra_app::BoardScene board = volleyra_app::BuildBoardScene(options);
  EXPECT_EQ(board.addCoinTemplate->Coint, 9);
  EXPECT_FLOAT_EQ(board.addCoinTemplate->rotateDuration, 0.5f);
  EXPECT_FLOAT_EQ(board.ballTemplate->GetComponent<platform::CircleCollider2D>()->radius(), 0.08f);
  // The aiming dots are counted only after a step has let the launcher start up.
  Step();
  EXPECT_EQ(board.player->dots().size(), 12u);
}

TEST_F(PlayTemplatesTest, BadFieldsAreNamed) {
  struct Case {
    const char* field;
    const char* from;
    const char* to;
  };
  // One case for each kind of refusal: out of range (0.2 is more than half the 0.3 diameter), not
  // a whole number, not a colour, and missing. The last one removes its comma too, so the text
  // remains valid JSON and only the field is absent.
  const Case cases[] = {
      {"ballColliderRadius", "\"ballColliderRadius\": 0.08", "\"ballColliderRadius\": 0.2"},  // would touch the floor
      {"numberOfDots", "\"numberOfDots\": 12", "\"numberOfDots\": 2.5"},
      {"ballX2Color", "\"#FF8800\"", "\"orange-ish\""},
      {"coinsPerPickup", "\"coinsPerPickup\": 9,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string text = kGood;
    // If the piece is not found, replace throws out_of_range, so a stale case fails instead of
    // testing the good text.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    Write(text);
    BoardTemplateSettings s;
    // ballDiameter is valid in all cases and stands first in the text, so a loader that filled the
    // settings while reading could show here.
    const float before = s.ballDiameter;
    try {
      BoardTemplates::Load((dataDir.path() / BoardTemplates::File).string(), s);
      ADD_FAILURE() << "accepted";
    } catch (const BoardDataError& e) {
      // The field is reported as a path with a leading slash, the file by its bare name without
      // the directory.
      EXPECT_EQ(e.field(), std::string("/") + c.field);
      EXPECT_EQ(e.file(), BoardTemplates::File);
    }
    EXPECT_EQ(s.ballDiameter, before);  // nothing half-applied
  }
  BoardTemplateSettings s;
  // An absent file is no error: Load returns false and does not throw.
  EXPECT_FALSE(BoardTemplates::Load((dataDir.path() / "absent.json").string(), s));
}

}  // namespace
}  // namespace playtest
