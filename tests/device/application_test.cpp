/*
 * Checks how the program deals with the desktop around it: opening links, asking to quit, picking
 * a language, finding the data folder, and writing the log and other files there. Link handling is
 * tested in two stages, first the command built from a URL, then the launcher that receives it,
 * replaced here by a recorder. Launcher, quit request, language override and data path are static
 * state, so each test that sets one resets it before it ends. The folder tests work in the
 * fixture's own data directory.
 */
#include "platform/device/application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/log.h"
#include "platform/device/atomic_file.h"
#include "platform/device/log_file.h"

using platform::Application;
using platform::SystemLanguage;

TEST(OpenURL, BuildsOneArgumentForAllowedSchemesAndRefusesTheRest) {
  struct Case {
    const char* url;
    const char* opened;  // nullptr: refused
  } cases[] = {
      {"https://example.org/games?id=1&x=2", "https://example.org/games?id=1&x=2"},
      {"http://example.org", "http://example.org"},
      {"HTTPS://Example.org/", "HTTPS://Example.org/"},
      {"market://details?id=com.corvane.volleyra",
       "https://play.google.com/store/apps/details?id=com.corvane.volleyra"},
      {"market://details?id=com.x.y&referrer=abc", "https://play.google.com/store/apps/details?id=com.x.y"},
      // Shell syntax is just characters in one argument; nothing interprets it.
      {"https://example.org/$(reboot);`id`|x", "https://example.org/$(reboot);`id`|x"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.org", nullptr},
      {"-https://example.org", nullptr},
      {"https://", nullptr},
      {"https:///path", nullptr},
      {"https://example.org/a b", nullptr},
      {"https://example.org/\n--help", nullptr},
      {"market://details?id=com.x;rm -rf", nullptr},
      {"market://details?id=", nullptr},
      {"market://other", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto argv = Application::BuildOpenUrlCommand(c.url);
    if (!c.opened) {
      EXPECT_FALSE(argv.has_value()) << c.url;
      continue;
    }
    // ASSERT stops the test here, because the next line dereferences argv, which an empty optional
    // does not allow.
    ASSERT_TRUE(argv.has_value()) << c.url;
    EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", c.opened})) << c.url;
  }
}

TEST(OpenURL, RefusedLinksNeverReachTheLauncher) {
  std::vector<std::vector<std::string>> launched;
  Application::SetUrlLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  platform::Debug::SetEchoToStderr(false);
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(Application::OpenURL("market://details?id=com.a.b"));
  platform::Debug::SetEchoToStderr(true);
  // The recorder must go before launched does, since it holds that vector by reference.
  Application::SetUrlLauncher({});
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0][1], "https://play.google.com/store/apps/details?id=com.a.b");
}

TEST(Application, QuitIsARequestTheLoopReads) {
  Application::ResetQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
  // Sets a flag and returns; ending the program is left to the loop that polls it.
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ResetQuitRequest();
}

// The first non-empty variable decides, in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. The
// language code must match as a whole, so "video" is not "vi", and what is not recognised gives
// English.
TEST(SystemLanguageTest, LocaleVariablesInGettextOrder) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    SystemLanguage expected;
  } cases[] = {
      {"", "", "", "vi_VN.UTF-8", SystemLanguage::Vietnamese},
      {"", "", "", "vi", SystemLanguage::Vietnamese},
      {"", "", "", "en_US.UTF-8", SystemLanguage::English},
      {"", "", "", "", SystemLanguage::English},
      {"", "C", "", "vi_VN", SystemLanguage::English},  // LC_ALL wins over LANG
      {"", "", "vi_VN", "en_GB", SystemLanguage::Vietnamese},
      {"vi:en", "en_US", "", "", SystemLanguage::Vietnamese},  // LANGUAGE wins, first entry
      {"en:vi", "", "", "vi_VN", SystemLanguage::English},
      {"", "", "", "video", SystemLanguage::English},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::LanguageFromLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
        << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  Application::SetSystemLanguageOverride(SystemLanguage::Vietnamese);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Vietnamese);
  Application::SetSystemLanguageOverride(std::nullopt);
}

class DataFolderTest : public testsupport::EngineTest {};

TEST_F(DataFolderTest, EngineDataDirComesFirstThenTheOverrideThenXdg) {
  EXPECT_EQ(Application::persistentDataPath(), dataDir.str());
  // A configured folder outranks the override, so it has to be emptied and the engine restarted
  // before the override can show.
  config.dataDir.clear();
  RestartEngine();
  Application::SetPersistentDataPath("/tmp/volleyra-override/");
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/volleyra-override");
  Application::SetPersistentDataPath("");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because a later setenv may invalidate the pointer from getenv. oldXdg itself
  // is then only compared with null, to tell unset from empty.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(Application::persistentDataPath(), "/srv/data/volleyra");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Application::persistentDataPath(), std::string(std::getenv("HOME")) + "/.local/share/volleyra");
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST_F(DataFolderTest, LogFileKeepsPlainLinesInTheDataFolder) {
  const std::string dir = dataDir.str() + "/nested/logs";
  ASSERT_TRUE(platform::MakeDirectories(dir));
  ASSERT_TRUE(platform::LogFile::Install(dir));
  platform::Debug::SetEchoToStderr(false);
  platform::Debug::Log("lev 3");
  platform::Debug::LogError("HTTP failed:\ntimeout");
  platform::LogFile::Uninstall();
  platform::Debug::Log("not in the file");
  platform::Debug::SetEchoToStderr(true);

  std::ifstream in(dir + "/volleyra.log");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Two lines prove two things: the newline in the error did not start a third, and the message
  // logged after Uninstall stayed out.
  ASSERT_EQ(lines.size(), 2u);
  // "YYYY-MM-DD HH:MM:SS " then the message; errors marked, embedded newlines flattened.
  EXPECT_EQ(lines[0].substr(19), " lev 3");
  EXPECT_EQ(lines[1].substr(19), " error: HTTP failed: timeout");
}

TEST_F(DataFolderTest, AtomicWriteReplacesTheWholeFile) {
  const std::string path = dataDir.str() + "/f.txt";
  ASSERT_TRUE(platform::WriteFileAtomically(path, "first version, longer"));
  // This text is shorter than the first, so overwriting in place without truncating would show up
  // as "secondversion, longer".
  ASSERT_TRUE(platform::WriteFileAtomically(path, "second"));
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(path, text));
  EXPECT_EQ(text, "second");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dataDir.path()))
    files.push_back(e.path().filename());
  // No temporary file may remain beside the target.
  EXPECT_EQ(files, std::vector<std::string>{"f.txt"});
  bool missing = false;
  EXPECT_FALSE(platform::ReadWholeFile(dataDir.str() + "/none", text, &missing));
  EXPECT_TRUE(missing);
}
