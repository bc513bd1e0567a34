// The service settings file: the shipped one loads, and a broken one stops start-up naming the
// file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/BoardData.h"
#include "engine_fixture.h"
#include "skills/ServicesData.h"

using Corvane::Volleyra::BoardData;
using Corvane::Volleyra::BoardDataError;
using Corvane::Volleyra::ServicesData;

namespace {

// The tests read the real settings file, so an edit that breaks it fails here.
std::string Shipped() { return BoardData::PathOf(ServicesData::File); }

TEST(ServicesDataTest, TheShippedSettingsLoad) {
  auto s = ServicesData::Load(Shipped());
  EXPECT_EQ(s.provider, "desktop");
  EXPECT_FALSE(s.RewardedId_TEST.empty());
  EXPECT_GE(s.house.rewardedSeconds, 1);
  ASSERT_FALSE(s.catalogue.empty());
  // The gold pack has to be the first product of the catalogue.
  EXPECT_EQ(s.goldPack, s.catalogue[0].id);
}

// Each case starts from the working file and breaks a single field, so an error can only come from
// that field.
TEST(ServicesDataTest, ABrokenFieldNamesTheFileAndTheField) {
  nlohmann::json good;
  std::ifstream(Shipped()) >> good;
  struct Case {
    const char* pointer;  // JSON pointer to the field to break
    nlohmann::json value;
    const char* field;
  };
  // The cases cover unknown values, wrong types, empty text and lists, numbers that are too small,
  // an address of an unaccepted kind and a product missing from the catalogue. Inside a list the
  // reported field includes the index.
  const Case cases[] = {
      {"/provider", "cloud", "/provider"},
      {"/ads/IsTestMode", "yes", "/ads/IsTestMode"},
      {"/ads/RewardedId_Android", "", "/ads/RewardedId_Android"},
      {"/ads/rewardedSeconds", 0.5, "/ads/rewardedSeconds"},
      {"/ads/fillSeconds", -1, "/ads/fillSeconds"},
      {"/ads/bannerLines", nlohmann::json::array(), "/ads/bannerLines"},
      {"/social/storePageUrl", "javascript:alert(1)", "/social/storePageUrl"},
      {"/purchase/goldPack", "not.there", "/purchase/goldPack"},
      {"/purchase/catalogue/0/price", 199, "/purchase/catalogue/0/price"},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    // A fresh copy each round keeps earlier breakages from adding up.
    nlohmann::json broken = good;
    broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string path = dir.str() + "/services.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << broken.dump();
    try {
      ServicesData::Load(path);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const BoardDataError& e) {
      // The error carries the bare file name, not the path of the temporary folder.
      EXPECT_EQ(e.file(), "services.json");
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
  nlohmann::json missing = good;
  missing["social"].erase("appId");
  std::ofstream(dir.str() + "/services.json") << missing.dump();
  EXPECT_THROW(
      {
        try {
          ServicesData::Load(dir.str() + "/services.json");
        } catch (const BoardDataError& e) {
          EXPECT_EQ(e.field(), "/social/appId");
          // Thrown on after the field is checked, because EXPECT_THROW has to see the exception
          // itself.
          throw;
        }
      },
      BoardDataError);
}

}  // namespace
