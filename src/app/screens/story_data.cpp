/*
 * Turns the story's JSON into pages that are ready to show. Load reads the file, sends each page
 * and the closing page through ReadPage, and copies the three timings. A page's text is looked up
 * in the text table while loading, so an unknown name stops the load instead of turning up in the
 * middle of the story.
 */
#include "story_data.h"

#include "platform/data/assets.h"
#include "platform/data/data_file.h"
#include "screens/Lang.h"

namespace volleyra_app {

namespace {
StoryPicture PictureNamed(const std::string& name) {
  if (name == "invasion") return StoryPicture::Invasion;
  if (name == "hero") return StoryPicture::Hero;
  if (name == "battle") return StoryPicture::Battle;
  if (name == "dawn") return StoryPicture::Dawn;
  return StoryPicture::Peace;  // the schema allows nothing else
}

StoryPage ReadPage(const nlohmann::json& j, const std::string& file, const std::string& pointer) {
  StoryPage page;
  page.picture = PictureNamed(j.at("picture").get<std::string>());
  page.text = j.at("text").get<std::string>();
  const Lang::Entry* entry = nullptr;
  for (const Lang::Entry& e : Lang::Entries())
    if (page.text == e.name) entry = &e;
  if (!entry) throw platform::DataFileError(file, pointer + "/text", "the name of a text in the game's text table");
  // The closure keeps a pointer into the text table, so the table has to stay in place as long as
  // the page does. Pick runs at each call, not once at load.
  page.words = [entry] { return Lang::Pick(entry->english, entry->vietnamese); };
  return page;
}
}  // namespace

std::string StoryData::DefaultPath() { return platform::Assets::PathOf("story/story.json"); }

StoryData StoryData::Load(const std::string& path) {
  const nlohmann::json root = platform::DataFile::Read(path, "story");
  const std::string file = platform::DataFile::FileName(path);
  StoryData d;
  const auto& pages = root.at("pages");
  // The index becomes part of the error's location: a bad text on the third page is reported at
  // /pages/2/text.
  for (size_t i = 0; i < pages.size(); ++i) d.pages.push_back(ReadPage(pages[i], file, "/pages/" + std::to_string(i)));
  d.closing = ReadPage(root.at("closing"), file, "/closing");
  d.pageChangeSeconds = root.at("pageChangeSeconds").get<float>();
  d.slideSeconds = root.at("slideSeconds").get<float>();
  d.walkSeconds = root.at("walkSeconds").get<float>();
  return d;
}

}  // namespace volleyra_app
