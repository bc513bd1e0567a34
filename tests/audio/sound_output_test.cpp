// The desktop goes silent without asking OpenAL when nothing could play the sound: asking would
// only make the sound libraries print their failures to the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_device.h"

namespace fs = std::filesystem;

TEST(SoundOutputTest, FindsACardOrASoundServer) {
  const fs::path root = fs::temp_directory_path() / ("volleyra-sound-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path snd = root / "snd", runtime = root / "run";
  fs::create_directories(snd);
  fs::create_directories(runtime / "pulse");
  std::ofstream(snd / "controlC0").put('x');  // a mixer alone plays nothing
  std::ofstream(snd / "timer").put('x');

  EXPECT_FALSE(platform::SoundOutputExists((root / "missing").string(), nullptr, nullptr));
  EXPECT_FALSE(platform::SoundOutputExists(snd.string(), runtime.string().c_str(), ""));
  EXPECT_TRUE(platform::SoundOutputExists(snd.string(), nullptr, "tcp:localhost"));

  std::ofstream(runtime / "pulse" / "native").put('x');
  EXPECT_TRUE(platform::SoundOutputExists(snd.string(), runtime.string().c_str(), nullptr));
  fs::remove(runtime / "pulse" / "native");
  std::ofstream(runtime / "pipewire-0").put('x');
  EXPECT_TRUE(platform::SoundOutputExists(snd.string(), runtime.string().c_str(), nullptr));

  std::ofstream(snd / "pcmC0D0p").put('x');
  EXPECT_TRUE(platform::SoundOutputExists(snd.string(), nullptr, nullptr));
  fs::remove_all(root);
}
