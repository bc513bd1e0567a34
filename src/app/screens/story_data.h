#pragma once
// The story's designer data (assets/story/story.json): the pages in order, the closing page, and
// the timing of page changes, slides and the marker's walk on the map.
#include <functional>
#include <string>
#include <vector>

#include "story_art.h"

namespace volleyra_app {

struct StoryPage {
  StoryPicture picture = StoryPicture::Peace;
  std::string text;                     // a name from the text table
  std::function<std::string()> words;  // that text in the chosen language
};

struct StoryData {
  std::vector<StoryPage> pages;
  StoryPage closing;
  float pageChangeSeconds = 0.6f;
  float slideSeconds = 0.5f;
  float walkSeconds = 1.5f;

  // Throws platform::DataFileError naming the file and the field.
  static StoryData Load(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace volleyra_app
