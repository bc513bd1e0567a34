#include "story/BattleSceneBuilder.h"

#include <cctype>
#include <memory>
#include <sstream>

#include "board/GameManager.h"
#include "board/Utils.h"
#include "platform/anim/animator_controller.h"
#include "platform/render/render_settings.h"
#include "story/Scene.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using platform::Vector3;

namespace {
// A monster's clips: "anim/dragon.json" for the roster's "Dragon".
std::string MonsterClips(const std::string& name) {
  std::string file;
  for (char ch : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return "anim/" + file + ".json";
}
}  // namespace

BattleScene BuildBattleScene(const BattleSceneOptions& options) {
  BattleScene out;
  out.levels = LevelData::Load(options.levelsPath.empty() ? LevelData::DefaultPath() : options.levelsPath);
  const LevelData& lv = out.levels;
  platform::Scene& scene = platform::Engine::Current().scene();
  const Vector3 o = options.origin;

  // The root keeps the battle together; everything is built inactive and woken at the end, so
  // components start with their fields set.
  platform::GameObject* root = scene.CreateGameObject("Battle");
  root->SetActive(false);

  // Camera and director.
  platform::GameObject* camObj = scene.CreateGameObject("BattleCamera", root->transform());
  camObj->transform()->SetPosition(o + Vector3{0.0f, 2.4f, -9.0f});
  auto* cam = camObj->AddComponent<platform::Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 42.0f;
  cam->rect = options.viewport;
  cam->depth = 0;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 120.0f;
  cam->clearFlags = platform::CameraClearFlags::Skybox;
  cam->cullingMask = 1u << storyart::kBattleLayer;
  auto* director = camObj->AddComponent<CameraManager>();
  director->_CalculateCam = options.boardCamera;
  director->startAngle = {-9.0f, 0.0f, 0.0f};  // over the fighters' heads, at the ridge and the sky
  director->playAngle = {6.0f, 0.0f, 0.0f};
  director->RotateDuration = 1.2f;
  director->rotateMode = platform::RotateMode::Fast;
  director->lookSpeed = 2.5f;
  camObj->transform()->SetEulerAngles(director->startAngle);
  out.camera = cam;
  out.director = director;

  // Sun.
  platform::GameObject* sunObj = scene.CreateGameObject("Sun", root->transform());
  sunObj->transform()->SetEulerAngles({32.0f, -35.0f, 0.0f});
  auto* sun = sunObj->AddComponent<platform::Light>();
  sun->type = platform::LightType::Directional;
  sun->intensity = 1.1f;
  sun->cullingMask = 1u << storyart::kBattleLayer;
  out.sun = sun;
  platform::RenderSettings::Get().sun = sun;

  // Hero on the left, facing right and a little towards the camera.
  platform::GameObject* spawn = scene.CreateGameObject("EnemySpawnPoint", root->transform());
  spawn->transform()->SetPosition(o + Vector3{2.1f, 0.0f, 0.8f});
  out.enemySpawnPoint = spawn->transform();
  Character* hero = storyart::BuildHero(root->transform(), o + Vector3{-2.4f, 0.0f, 0.0f}, 110.0f, lv);
  out.hero = hero;

  // Monster templates are built when a level first brings them (a start that plays one level
  // builds one); their clips are designer data, read now so a broken file still stops the start.
  for (const std::string& name : lv.roster) platform::AnimatorController::Load(MonsterClips(name));

  // Level data with sets, skies and suns per colour theme.
  platform::GameObject* dataObj = scene.CreateGameObject("DataManager", root->transform());
  Corvane::Volleyra::Utils::LevelCeiling = lv.MaxLevel;  // before the level data reads the saved level
  auto* data = dataObj->AddComponent<DataManager>();
  data->MaxLevel = lv.MaxLevel;
  data->StartHealth = lv.StartHealth;
  data->StepHealth = lv.StepHealth;
  data->ColorStep = lv.ColorStep;
  data->TotalEnermyColors = lv.TotalEnermyColors;
  // The camera frames a point between the monster and the hero.
  auto kept = std::make_shared<const LevelData>(lv);
  data->Enermys.resize(lv.roster.size());
  data->MakeEnermy = [kept](int i) {
    return storyart::BuildMonster(kept->roster[i], -110.0f, *kept, Vector3{-1.9f, 1.7f, -0.6f});
  };
  // Battle sets likewise, when their colour first comes up (skies are one material each).
  data->Scenes.resize(lv.themes.size());
  data->MakeScene = [kept, o](int c) { return storyart::BuildBattleSet(c, kept->themes[c], o); };
  for (size_t i = 0; i < lv.themes.size(); ++i) {
    data->Skyboxs.push_back(storyart::BuildSky(lv.themes[i]));
    data->SunColors.push_back(lv.themes[i].sun);
  }
  data->Sun = sun;
  out.data = data;

  storyart::SetLayerRecursive(root);
  root->SetActive(true);

  // Behind the title card stands the set of the level the map starts on; the first selection
  // replaces it like any other.
  int c = DataManager::ColorIndex(data->CurrentLevel, data->ColorStep);
  if (::Scene* set = data->BattleSet(c)) {
    data->CurrentScene = platform::Instantiate(*set);
    director->Flame1 = data->CurrentScene->Flame1;
    director->Flame2 = data->CurrentScene->Flame2;
    data->CurrentSkyBox = data->Skyboxs[c];
    platform::RenderSettings::Get().skybox = data->CurrentSkyBox;
    sun->color = data->SunColors[c];
  }

  if (auto* gm = Corvane::Volleyra::GameManager::Instantiate.get()) gm->SpawEnermyPos = spawn->transform();

  // The data passed its own checks; the built objects must agree with it too.
  std::vector<std::string> problems = data->CheckLevels();
  if (!problems.empty()) {
    std::ostringstream msg;
    msg << "levels.json: the battle does not cover every level:";
    for (const std::string& p : problems) msg << "\n  " << p;
    throw LevelDataError(msg.str());
  }
  return out;
}

void ConnectBattleToBoard(const BattleScene& battle, Corvane::Volleyra::GameManager& board) {
  board.SpawEnermyPos = battle.enemySpawnPoint;
}
