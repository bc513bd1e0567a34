#include "game_scene.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "board/BoardData.h"
#include "board/BrickTally.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "app/scene/board_scene.h"
#include "app/scene/skill_indicator_scene.h"
#include "bots/bot.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/recycling_pool.h"
#include "platform/ui/button.h"
#include "platform/device/random.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/services/service_ui.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "start_screens.h"
#include "startup_phases.h"
#include "story/BackGroundAudio.h"
#include "story/BattleSceneBuilder.h"
#include "story/DataManager.h"
#include "story/Enermy.h"
#include "platform/services/services.h"
#include "skills/AdManager.h"
#include "skills/FacebookUtils.h"
#include "skills/ServicesData.h"
#include "story/MusicLibrary.h"
#include "screens/RecommendedGameItem.h"

namespace volleyra_app {

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Player;
using Corvane::Volleyra::Utils;

struct GameScene::State {
  platform::Engine* engine = nullptr;
  Options options;
  BoardScene board;
  BattleScene battle;
  StoryData story;
  ScreensScene screens;
  std::optional<Bot> bot;
  int turnsEnded = 0;

  GameManager* gm() const { return board.gameManager.get(); }
  DataManager* data() const { return battle.data.get(); }

  UIManager* ui() const { return screens.ui.get(); }

  // A story level straight from the command line: the HUD as the Story button sets it up, its
  // difficulty row, then the battle (which turns the camera, spawns the monster, and the
  // monster's first blow starts the board).
  void StartStoryLevel(int level) {
    GameManager* g = gm();
    DataManager* d = data();
    UIManager* u = ui();
    if (!g || !d || !u) return;
    level = std::clamp(level, 1, std::max(1, d->MaxLevel));
    g->Mode = GameManager::GameMode::Story;
    if (auto* panel = u->hudScorePanel.get()) panel->SetActive(false);
    if (auto* label = u->budCurrentLevel.get()) {
      label->gameObject()->SetActive(true);
      label->SetText(Lang::LevelText(level));
    }
    if (auto* bar = u->EnermyHealthSlider.get()) bar->gameObject()->SetActive(true);
    g->SetDifficulty(level);
    d->SelectLevel(level);
  }

  bool TitleShown() const {
    return screens.ui && screens.ui->titlecard && screens.ui->titlecard->gameObject()->activeSelf();
  }

  bool Won() const { return screens.ui && screens.ui->win && screens.ui->win->gameObject()->activeSelf(); }
  bool Lost() const {
    const bool over = screens.ui && screens.ui->gameOver && screens.ui->gameOver->gameObject()->activeSelf();
    // A bot told to use its items pays to play on when it can: the fight goes on.
    return over && !(bot && bot->skills() && bot->skills()->WillContinue());
  }

  void OnTurnEnded() {
    ++turnsEnded;
    if (!options.headless) return;
    int bricks = 0;
    if (GameManager* g = gm())
      for (const auto& c : g->cells()) bricks += c ? 1 : 0;
    Enermy* e = data() ? data()->CurrentEnermy.get() : nullptr;
    std::printf("turn %d: %d items on the board, monster health %d\n", turnsEnded, bricks, e ? e->Health : 0);
    std::fflush(stdout);
  }
};

namespace {
// Ads, sharing and the store: the providers named in services.json, then the two components that
// talk to them, set up before they come alive.
// Returns the store product the free-coins panel sells.
std::string BuildServices(bool sandboxStore) {
  using Corvane::Volleyra::ServicesData;
  auto settings = ServicesData::Load(Corvane::Volleyra::BoardData::PathOf(ServicesData::File));
  settings.sandboxStore = sandboxStore;
  settings.Install(platform::Services::Current());
  platform::GameObject* go = platform::GameObject::Create("Services");
  go->SetActive(false);
  settings.ApplyTo(*go->AddComponent<AdManager>());
  settings.ApplyTo(*go->AddComponent<FacebookUtils>());
  go->SetActive(true);
  return settings.goldPack;
}
}  // namespace

namespace {
// The music player, its tracks from assets/music (made only when one is about to be heard), the
// click sound, and the player's saved volumes. Every toolkit button the screens made clicks.
void BuildBackGroundAudio() {
  platform::GameObject* go = platform::GameObject::Create("BackGroundAudio");
  go->SetActive(false);
  auto* audio = go->AddComponent<BackGroundAudio>();
  auto* click = platform::GameObject::Create("ButtonClicked", go->transform())->AddComponent<platform::AudioSource>();
  click->clip = platform::Synth::ButtonClick();
  click->volume = 0.6f;
  auto* music = platform::GameObject::Create("BackgroundSounds", go->transform())->AddComponent<platform::AudioSource>();
  music->group = platform::AudioSource::Group::Music;
  music->volume = 0.55f;
  audio->ButtonClicked = click;
  audio->BackgroundSounds = music;
  audio->BackGroundSounds = MusicLibrary::Load(MusicLibrary::MusicDir());
  go->SetActive(true);
  BackGroundAudio::ApplySoundSettings();
  // The promoted games' entries play the click themselves.
  for (const auto& made : kit::TakeButtonsMade())
    if (platform::Button* b = made.get(); b && !b->gameObject()->GetComponentInParent<RecommendedGameItem>())
      b->Bind(platform::Button::Trigger::Click, audio, "PlayButtonClickedSound");
}
}  // namespace

GameScene::GameScene(std::unique_ptr<State> state) : state_(std::move(state)) {}
GameScene::~GameScene() = default;

std::unique_ptr<GameScene> GameScene::Build(platform::Engine& engine, const Options& options, std::string& error) {
  auto state = std::make_unique<State>();
  State* s = state.get();
  s->engine = &engine;
  s->options = options;
  std::string goldPack;
  try {
    // The economy first: its Awake makes the first-run grant and picks the text language.
    platform::GameObject* configObject = platform::GameObject::Create("GameConfig");
    configObject->SetActive(false);
    auto* config = configObject->AddComponent<Corvane::Volleyra::GameConfig>();
    const std::string configDir =
        options.configDir.empty() ? Corvane::Volleyra::BoardData::ConfigDir() : options.configDir;
    Corvane::Volleyra::BoardData::LoadEconomy(configDir + "/" + Corvane::Volleyra::BoardData::EconomyFile, *config);
    if (!options.promoUrl.empty()) config->RecommendGameUrl = options.promoUrl;
    configObject->SetActive(true);
    StartupPhases::Mark("economy");
    goldPack = BuildServices(options.sandboxStore);
    StartupPhases::Mark("services");
    SetUpBoardLayers();
    BoardSceneOptions boardOptions;
    boardOptions.configDir = options.configDir;
    s->board = BuildBoardScene(boardOptions);
    BuildSkillIndicator(s->board);
    StartupPhases::Mark("board");
    BattleSceneOptions battle;
    battle.boardCamera = s->board.camera.get();
    if (!options.configDir.empty()) battle.levelsPath = options.configDir + "/levels.json";
    s->battle = BuildBattleScene(battle);
    StartupPhases::Mark("battle");
    s->story = StoryData::Load(StoryData::DefaultPath());
    StartupPhases::Mark("story");
    // The board fills up as a fight goes on: its pieces' blocks are made ready now (a few MiB).
    platform::recycling::Prime(512 * 1024, 512);
    platform::recycling::Prime(64 * 1024, 2048);  // effects and the larger components
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  platform::service_ui::SetTranslator(&Lang::Translate);  // the services' stand-ins speak the game's language
  Lang::ApplySaved();  // the player's choice from the settings panel, unless --lang says otherwise
  if (options.lang == "en") Lang::langType = platform::SystemLanguage::English;
  if (options.lang == "vi") Lang::langType = platform::SystemLanguage::Vietnamese;
  try {
    s->screens = BuildScreens(s->story);  // reads the tutorial's animation data
    if (auto* ui = s->screens.ui.get()) ui->goldPackProductId = goldPack;
    StartupPhases::Mark("screens");
    BuildBackGroundAudio();
    StartupPhases::Mark("audio");
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  // A save that fails is told once; the old file stays as it was.
  if (auto* store = engine.FindService<platform::PrefsStore>()) {
    store->onSaveFailed = [told = false](const std::string& error) mutable {
      if (told || !Toast::instance) return;
      Toast::instance->ShowMessage(Lang::Format(Lang::SaveFailed(), error), 3);
      told = true;
    };
    if (store->lockedOut() && Toast::instance)
      Toast::instance->ShowMessage("Another copy of the game is open: progress here is not saved", 3);
  }
  if (options.bot && s->board.camera) {
    BotSettings bot;
    ParseBotKind(options.botKind, bot.kind);
    bot.aimErrorDegrees = options.aimError;
    s->bot.emplace(engine, s->board.camera, engine.config().seed ^ 0x5eedu, bot);
  }
  if (s->bot && options.botSkills) s->bot->UseSkills(engine, s->screens.speedUp, s->screens.continueButton);

  // The board lays itself out in its first frame; the fight starts after it.
  engine.Frame(0.0f);
  StartupPhases::Mark("first frame");
  if (GameManager* g = s->gm(); g && !g->isSetUp()) {
    error = "the board could not start (see the log)";
    return nullptr;
  }
  if (Player* p = s->board.player.get()) p->TurnEnded.Subscribe(s, [s] { s->OnTurnEnded(); });
  if (options.survival) {
    if (UIManager* u = s->ui()) u->SurvivalBtnClick();
  } else if (options.level > 0) {
    s->StartStoryLevel(options.level);
  } else if (options.headless || options.bot) {
    s->StartStoryLevel(Utils::GetHighestLevel());  // a demo goes straight into play
  }
  StartupPhases::Mark("level");
  if (!options.screen.empty())
    if (const StartScreen* screen = FindStartScreen(options.screen); screen && s->ui()) {
      StartScreenContext context{engine, *s->ui(), [s](int level) { s->StartStoryLevel(level); },
                                 [s](const std::function<bool()>& done, float seconds) {
                                   double end = s->engine->time().unscaledTime + seconds;
                                   while (!done()) {
                                     if (s->engine->time().unscaledTime >= end) return false;
                                     s->engine->Frame(1.0f / 60.0f);
                                   }
                                   return true;
                                 }};
      screen->open(context);
    }
  return std::unique_ptr<GameScene>(new GameScene(std::move(state)));
}

void GameScene::BeforeFrame() {
  if (state_->bot) state_->bot->BeforeFrame();
}

bool GameScene::finished() const { return state_->Won() || state_->Lost(); }
bool GameScene::won() const { return state_->Won(); }
bool GameScene::lost() const { return state_->Lost(); }
int GameScene::turnsEnded() const { return state_->turnsEnded; }

GameScene::Report GameScene::report() const {
  const State& s = *state_;
  Report r;
  r.outcome = s.Won() ? "won" : s.Lost() ? "lost" : "undecided";
  r.level = s.data() ? s.data()->CurrentLevel : 0;
  r.turns = s.turnsEnded;
  r.gameSeconds = s.engine->time().time;
  if (DataManager* d = s.data())
    if (Enermy* e = d->CurrentEnermy.get()) r.monsterHealth = e->Health;
  if (Player* p = s.board.player.get())
    for (const auto& b : p->balls) r.balls += b ? 1 : 0;
  if (auto* tally = s.engine->FindService<Corvane::Volleyra::BrickTally>()) {
    r.bricksByBall = tally->byBall;
    r.bricksByLaser = tally->byLaser;
    r.bricksByBomb = tally->byBomb;
    r.pickups = tally->pickups;
  }
  if (const BotSkills* skills = s.bot ? s.bot->skills() : nullptr) {
    r.continues = skills->continuesUsed();
    r.speedUps = skills->speedUpsUsed();
  }
  return r;
}

void GameScene::PrintSummary() const {
  const State& s = *state_;
  const char* outcome = s.Won() ? "won" : s.Lost() ? "lost" : "undecided";
  // A Survival run borrows a level's scene only: it is named as what it is.
  const std::string what =
      s.options.survival ? "Survival" : "level " + std::to_string(s.data() ? s.data()->CurrentLevel : 0);
  std::printf("volleyra: %s %s after %d turns (%lld frames); highest level %d, coins %d\n", what.c_str(), outcome,
              s.turnsEnded, static_cast<long long>(s.engine->time().frameCount), Utils::GetHighestLevel(),
              Utils::GetCoins());
}

}  // namespace volleyra_app
