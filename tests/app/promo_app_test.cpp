// The cross-promotion list in the whole game, against a list server on 127.0.0.1: what the player
// sees for each kind of answer, the download / reward cycle with its saved state, the avatar cache,
// and ids that must never become file names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "loopback_server.h"
#include "platform/core/background_work.h"
#include "platform/device/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "screens/Lang.h"
#include "screens/REScrollView.h"
#include "screens/RecommendedGameItem.h"
#include "screens/RecommentGame.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"

namespace fs = std::filesystem;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using testsupport::LoopbackReply;

namespace {

// Builds a 180 by 180 image by setting the first of every four pixel bytes to 200. The size
// matters beyond decoding, since the download test checks that the sprite made from it is 180
// wide.
std::string Png() {
  platform::Texture2D t(180, 180);
  for (size_t i = 0; i < t.mutablePixels().size(); i += 4) t.mutablePixels()[i] = 200;
  auto bytes = t.EncodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// The arguments are pasted into the JSON as they are, so a caller must escape an id itself. The
// name comes from the id: "brick" gives "Game brick".
std::string Game(const std::string& id, const std::string& package, const std::string& avatar) {
  return R"({"Id":")" + id + R"(","Name":"Game )" + id + R"(","PlayStorePackage":")" + package +
         R"(","AvatarUrl":")" + avatar + R"(","Index":1,"IsRecommended":true,"Extra":[1,2]})";
}

class PromoAppTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    xdg = dataDir.str() + "/xdg";
    fs::create_directories(xdg + "/applications");
    const char* old = std::getenv("XDG_DATA_HOME");
    oldXdg = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    platform::Application::SetUrlLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    sink = platform::Debug::AddSink([this](bool, std::string_view line) { log.emplace_back(line); });
    platform::Debug::SetLevel(platform::LogLevel::Debug);  // the per-row lines too
    server.Route("/avatar.png", LoopbackReply{200, Png(), "image/png"});
    server.Route("/list.json", [this] { return LoopbackReply{200, list, "application/json"}; });
    server.Start();
  }
  void TearDown() override {
    game.reset();
    platform::Debug::RemoveSink(sink);
    platform::Debug::SetLevel(platform::LogLevel::Normal);
    platform::Application::SetUrlLauncher({});
    if (oldXdg.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    EngineTest::TearDown();
  }

  void Launch() {
    volleyra_app::Options o;
    o.headless = true;
    o.promoUrl = server.Url("/list.json");
    std::string error;
    game = volleyra_app::GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
  }
  // The game is released before the engine it was built on is restarted. The server keeps running,
  // so its hit counts carry on across launches, and pointers to the old entries are dead
  // afterwards.
  void Relaunch() {
    game.reset();
    RestartEngine();
    Launch();
  }
  RecommentGame& loader() { return *UIManager::Instantiate->recommentGame; }
  // Hidden children are searched too and only the item's own active flag is tested, so entries are
  // counted even while the panel around them is closed.
  std::vector<RecommendedGameItem*> Entries() {
    std::vector<RecommendedGameItem*> out;
    for (auto* item : UIManager::Instantiate->recommendedGamePanel->gameObject()->GetComponentsInChildren<RecommendedGameItem>(true))
      if (item->gameObject()->activeSelf()) out.push_back(item);
    return out;
  }
  // Frames in real time until the list request has been answered.
  bool Answered(int hitsBefore) {
    // The first wait ends when the request reaches the server, which is before the game has
    // handled the reply; the 30 frames that follow give it time to do so. The comma makes the last
    // term true, so only a wait can fail.
    return testsupport::PumpUntil(engine(), [&] { return server.hits("/list.json") > hitsBefore; }) &&
           testsupport::PumpUntil(engine(), [] { return true; }, std::chrono::milliseconds(0)) &&
           (Pump(30), true);
  }
  // The short sleep lets real time pass for the network between simulated frames: 30 frames take
  // at least 60 ms.
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine().Frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The queue is searched as well, because a message may still be waiting behind the one on show.
  bool Toasted(const std::string& message) const {
    const Toast* t = Toast::instance.get();
    if (!t) return false;
    if (t->current().msg == message) return true;
    for (const auto& q : t->pending())
      if (q.msg == message) return true;
    return false;
  }
  // Waits until every active entry's avatar has settled; with no entries the condition holds at
  // once.
  void OpenPanel() {
    UIManager::Instantiate->DisplayRecommendedGamePanel(true);
    ASSERT_TRUE(testsupport::PumpUntil(engine(), [&] {
      for (auto* e : Entries())
        if (!e->avatarSettled()) return false;
      return true;
    }));
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  testsupport::LoopbackServer server;
  std::string list;
  std::unique_ptr<volleyra_app::GameScene> game;
  std::string xdg, oldXdg;
  std::vector<std::string> opened;
  std::vector<std::string> log;
  int sink = 0;
};

TEST_F(PromoAppTest, TheListsAnswerDecidesWhatTheFirstOpeningShows) {
  struct Case {
    const char* name;
    std::string body;
    bool toast;
    bool loaded;
    size_t entries;
  } cases[] = {
      {"own package only", "{\"Games\":[" + Game("self", "com.corvane.volleyra", "") + "]}", false, true, 0},
      {"empty list", R"({"Games":[]})", true, true, 0},
      {"not JSON", "<html>Bad gateway</html>", true, false, 0},
      {"wrong type", R"({"Games":[{"Id":7}]})", true, false, 0},
      {"two games", "{\"Games\":[" + Game("a", "com.x.a", "") + "," + Game("b", "com.x.b", "") + "]}", false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list = c.body;
    int before = server.hits("/list.json");
    game ? Relaunch() : Launch();
    ASSERT_TRUE(Answered(before));
    EXPECT_EQ(Toasted(Lang::PromoCannotGet()), c.toast);
    // The panel itself says so too, where the list would be.
    EXPECT_EQ(loader().statusText->gameObject()->activeSelf(), c.toast);
    EXPECT_EQ(loader().IsGotRecommend, c.loaded);
    EXPECT_EQ(Entries().size(), c.entries);
    // Opening the panel asks again only after a failed attempt.
    int afterLaunch = server.hits("/list.json");
    UIManager::Instantiate->DisplayRecommendedGamePanel(true);
    Pump(20);
    EXPECT_EQ(server.hits("/list.json"), afterLaunch + (c.loaded ? 0 : 1));
  }
}

TEST_F(PromoAppTest, TheMoreGamesOfferIsThereOnlyWithAListAddress) {
  for (bool address : {false, true}) {
    SCOPED_TRACE(address);
    game.reset();
    RestartEngine();
    volleyra_app::Options o;
    o.headless = true;
    if (address) o.promoUrl = server.Url("/list.json");
    std::string error;
    game = volleyra_app::GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
    bool offered = false;
    for (auto* b : UIManager::Instantiate->reward->gameObject()->GetComponentsInChildren<platform::Button>(true))
      offered = offered || b->gameObject()->name() == "More Game Button";
    EXPECT_EQ(offered, address);
  }
}

TEST_F(PromoAppTest, DownloadThenRewardOnceInstalledKeepsItsStateAcrossLaunches) {
  list = "{\"Games\":[" + Game("brick", "com.x.brick", server.Url("/avatar.png")) + "]}";
  Launch();
  ASSERT_TRUE(Answered(0));
  OpenPanel();
  ASSERT_EQ(Entries().size(), 1u);
  RecommendedGameItem* e = Entries()[0];
  EXPECT_EQ(e->nameTxt->text(), "Game brick");
  EXPECT_TRUE(e->DownloadBtn->gameObject()->activeSelf());
  EXPECT_FALSE(e->rewardBtn->gameObject()->activeSelf());
  ASSERT_TRUE(e->avatarImg->sprite);
  EXPECT_EQ(e->avatarImg->sprite->width(), 180);

  // Installed without the list: still the download button.
  e->DownloadBtnClicked();
  // The saved state reads -1 here if it was never written, 0 once the download was pressed and 1
  // once the reward was paid.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RE-brick", -1), 0);
  EXPECT_TRUE(e->rewardBtn->gameObject()->activeSelf());
  EXPECT_FALSE(e->DownloadBtn->gameObject()->activeSelf());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("com.x.brick"), std::string::npos);

  // Not installed yet: the store again, no coins.
  const int coins = Utils::GetCoins();
  e->RewardBtnClicked();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(Utils::GetCoins(), coins);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RE-brick", -1), 0);

  // Installed: the coins once, the state 1, no button.
  std::ofstream(xdg + "/applications/com.x.brick.desktop") << "[Desktop Entry]\n";
  // The temporary stream above closed at the end of its statement, so the desktop entry is on disk
  // before this press looks for the package.
  e->RewardBtnClicked();
  const int reward = RecommendedGameItem::RewardAmount();
  // With a reward of zero the coin checks below would pass without anything being paid.
  ASSERT_GT(reward, 0);
  EXPECT_EQ(Utils::GetCoins(), coins + reward);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RE-brick", -1), 1);
  EXPECT_FALSE(e->rewardBtn->gameObject()->activeSelf());
  EXPECT_FALSE(e->DownloadBtn->gameObject()->activeSelf());
  EXPECT_TRUE(Toasted("+" + std::to_string(reward) + " Gold"));
  EXPECT_EQ(UIManager::Instantiate->hudCoin->text(), std::to_string(coins + reward) + " G");

  // After a restart: no button, and the avatar comes from the cache.
  platform::PlayerPrefs::Save();
  EXPECT_TRUE(fs::exists(RecommendedGameItem::CachePath("brick")));
  int avatarHits = server.hits("/avatar.png");
  // Cleared so that the "cached" line counted below can only come from the second launch.
  log.clear();
  Relaunch();
  ASSERT_TRUE(Answered(server.hits("/list.json") - 1));
  OpenPanel();
  ASSERT_EQ(Entries().size(), 1u);
  // Fetched again, since the earlier pointer belonged to the scene that the relaunch destroyed.
  e = Entries()[0];
  EXPECT_FALSE(e->rewardBtn->gameObject()->activeSelf());
  EXPECT_FALSE(e->DownloadBtn->gameObject()->activeSelf());
  EXPECT_EQ(Count("cached"), 1);
  EXPECT_EQ(server.hits("/avatar.png"), avatarHits);
  ASSERT_TRUE(e->avatarImg->sprite);
  EXPECT_EQ(Utils::GetCoins(), coins + reward);
}

TEST_F(PromoAppTest, HostileIdsShowTheirAvatarButWriteNoFile) {
  const std::string avatar = server.Url("/avatar.png");
  // The ids try a climb to a parent folder, a subfolder, an empty name and a backslash. The last
  // is escaped twice, for C++ and for JSON, and arrives as a\b.
  list = "{\"Games\":[" + Game("../../escape", "com.x.a", avatar) + "," + Game("sub/dir", "com.x.b", avatar) + "," +
         Game("", "com.x.c", avatar) + "," + Game("a\\\\b", "com.x.d", avatar) + "]}";
  Launch();
  ASSERT_TRUE(Answered(0));
  OpenPanel();
  // An unsuitable id costs a game its cache file, not its place in the list.
  ASSERT_EQ(Entries().size(), 4u);
  for (RecommendedGameItem* e : Entries()) {
    EXPECT_FALSE(RecommendedGameItem::IsCacheableId(e->id)) << e->id;
    EXPECT_TRUE(e->avatarImg->sprite) << e->id;
  }
  // Nothing but the game's own files in the data folder, and nothing above it.
  for (const auto& f : fs::recursive_directory_iterator(dataDir.path())) {
    std::string name = f.path().filename().string();
    EXPECT_EQ(name.find(".png"), std::string::npos) << f.path();
  }
  EXPECT_FALSE(fs::exists(dataDir.path().parent_path() / "escape.png"));
  EXPECT_FALSE(fs::exists(dataDir.path().parent_path().parent_path() / "RE-../../escape.png"));
  // An ordinary id with letters, a hyphen, an underscore and a digit must still pass, or a check
  // that refused everything would satisfy this test.
  EXPECT_TRUE(RecommendedGameItem::IsCacheableId("brick-blaster_2"));
}

// What a server sends is bounded before the game keeps it: how many entries, how long a name, how
// long an id. None of it may freeze the panel or grow the save past what a start reads back.
TEST_F(PromoAppTest, AHostileListIsBoundedBeforeItIsKept) {
  std::string many = "{\"Games\":[";
  for (int i = 0; i < 60000; ++i) many += (i ? ",{\"Id\":\"" : "{\"Id\":\"") + std::to_string(i) + "\"}";  // 900 kB
  many += "]}";
  list = many;
  Launch();
  ASSERT_TRUE(Answered(0));
  ASSERT_TRUE(testsupport::PumpUntil(engine(), [&] { return loader().IsGotRecommend; }));
  OpenPanel();
  REScrollView& view = *UIManager::Instantiate->recommendedGamePanel->gameObject()->GetComponentInChildren<REScrollView>(true);
  EXPECT_EQ(view.bound().size(), static_cast<size_t>(loader().MaxGames));

  EXPECT_EQ(Count("list.json: kept the first 100 games, dropped 59900 more"), 1);
  // Only the rows in view exist; scrolling to the end shows the last one in a reused entry.
  const size_t made = UIManager::Instantiate->recommendedGamePanel->gameObject()->GetComponentsInChildren<RecommendedGameItem>(true).size();
  EXPECT_LE(made, 12u);
  ASSERT_TRUE(view.EntryAt(0));
  EXPECT_EQ(view.EntryAt(0)->id, "0");
  view.Scroll->SetVerticalNormalizedPosition(0);
  Pump(3);
  ASSERT_TRUE(view.EntryAt(99));
  EXPECT_EQ(view.EntryAt(99)->id, "99");
  EXPECT_FALSE(view.EntryAt(0));
  EXPECT_EQ(UIManager::Instantiate->recommendedGamePanel->gameObject()->GetComponentsInChildren<RecommendedGameItem>(true).size(), made);

  // Half a megabyte of name is cut to what an entry shows; as much id drops its entry, so pressing
  // Get on everything shown leaves a save the next start reads: progress survives.
  Utils::AddCoins(5000 - Utils::GetCoins());
  Utils::SetHighestLevel(20);
  const std::string huge(500000, 'x');  // twice, within the largest answer taken
  list = "{\"Games\":[{\"Id\":\"" + huge + "\",\"Name\":\"big id\",\"PlayStorePackage\":\"com.x.big\"}," +
         "{\"Id\":\"long-name\",\"Name\":\"" + huge + "\",\"PlayStorePackage\":\"com.x.name\"}]}";
  Relaunch();
  ASSERT_TRUE(testsupport::PumpUntil(engine(), [&] { return loader().IsGotRecommend; }));
  OpenPanel();
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0]->id, "long-name");
  EXPECT_LE(Entries()[0]->nameTxt->text().size(), 120u);
  for (RecommendedGameItem* e : Entries()) e->DownloadBtnClicked();
  platform::PlayerPrefs::Save();
  Relaunch();
  EXPECT_LT(fs::file_size(dataDir.str() + "/prefs.json"), 64u << 10);
  EXPECT_EQ(Utils::GetCoins(), 5000);
  EXPECT_EQ(Utils::GetHighestLevel(), 20);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RE-long-name", -1), 0);
}

// An id too long to be a file name with the writer's temporary suffix is cached under a hashed
// name, so its avatar is not downloaded again at every start.
TEST_F(PromoAppTest, ALongIdIsCachedUnderAShorterName) {
  const std::string id(248, 'i');
  list = "{\"Games\":[" + Game(id, "com.x.long", server.Url("/avatar.png")) + "]}";
  Launch();
  ASSERT_TRUE(Answered(0));
  OpenPanel();
  platform::BackgroundWork::WaitIdle();
  Pump(5);
  const std::string path = RecommendedGameItem::CachePath(id);
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_LE(fs::path(path).filename().string().size(), 100u);
  const int hits = server.hits("/avatar.png");
  log.clear();
  Relaunch();
  ASSERT_TRUE(Answered(server.hits("/list.json") - 1));
  OpenPanel();
  EXPECT_EQ(Count("cached"), 1);
  EXPECT_EQ(server.hits("/avatar.png"), hits);
  ASSERT_TRUE(Entries().at(0)->avatarImg->sprite);
}

// A cached picture's name taken by a FIFO or a link: the worker neither blocks on it nor follows
// it; the picture is downloaded and the cache file replaced by a regular one.
TEST_F(PromoAppTest, ACachedAvatarThatIsNotARegularFileIsNeitherWaitedOnNorFollowed) {
  const std::string outside = dataDir.str() + "/../outside.png";
  const std::string picture = Png();
  struct Case {
    const char* id;
    void (*make)(const std::string& path, const std::string& outside);
  } cases[] = {
      {"fifo", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link", [](const std::string& path, const std::string& target) { fs::create_symlink(target, path); }},
  };
  std::ofstream(outside, std::ios::binary) << picture;
  std::string games;
  for (const Case& c : cases) games += (games.empty() ? "" : ",") + Game(c.id, std::string("com.x.") + c.id, server.Url("/avatar.png"));
  list = "{\"Games\":[" + games + "]}";
  for (const Case& c : cases) c.make(RecommendedGameItem::CachePath(c.id), outside);
  Launch();
  ASSERT_TRUE(Answered(0));
  OpenPanel();
  ASSERT_EQ(Entries().size(), 2u);
  for (RecommendedGameItem* e : Entries()) EXPECT_TRUE(e->avatarImg->sprite) << e->id;
  EXPECT_EQ(server.hits("/avatar.png"), 2);
  platform::BackgroundWork::WaitIdle();
  for (const Case& c : cases) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(RecommendedGameItem::CachePath(c.id)))) << c.id;
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);  // the link's target is untouched
  fs::remove(outside);
}

}  // namespace
