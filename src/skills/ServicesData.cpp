/*
 * Turns the services data file into checked settings, then applies them. Loading only reads and
 * validates: the first bad field stops it with an error that names the file and the place, and no
 * service is touched. Installing chooses the ad, social and purchase implementations from the
 * provider name, and the two apply steps copy values into the game's components. Those steps must
 * come before the components use the values; the ad manager picks its ids as it wakes.
 */
#include "skills/ServicesData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/data_file.h"
#include <set>

#include "board/BoardData.h"
#include "platform/services/desktop_social.h"
#include "platform/services/web_social.h"
#include "platform/services/desktop_store.h"
#include "platform/services/sandbox_store.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_purchase.h"
#include "platform/services/scripted_social.h"
#include "platform/services/services.h"
#include "skills/AdManager.h"
#include "skills/FacebookUtils.h"

namespace Corvane::Volleyra {

using nlohmann::json;

namespace {

// Typed reads that name the file and the field's JSON pointer ("/ads/fillSeconds") in every error.
// The schema has checked types and ranges already; these keep the reads plain.
struct Fields {
  std::string file;

  // The root's path is empty, so key "ads" is reported as "/ads", and "fillSeconds" under it as
  // "/ads/fillSeconds". A parent of the wrong type is reported at its own path, a missing key at
  // the key's path. The returned reference points into the document, which must stay alive while
  // it is used.
  const json& At(const json& obj, const std::string& path, const std::string& key) const {
    std::string where = path + "/" + key;
    if (!obj.is_object()) throw BoardDataError(file, path, "must be an object");
    auto it = obj.find(key);
    if (it == obj.end()) throw BoardDataError(file, where, "is missing");
    return *it;
  }
  std::string Text(const json& obj, const std::string& path, const std::string& key, bool allowEmpty = false) const {
    const json& v = At(obj, path, key);
    std::string where = path + "/" + key;
    if (!v.is_string()) throw BoardDataError(file, where, "must be text");
    if (!allowEmpty && v.get<std::string>().empty()) throw BoardDataError(file, where, "must not be empty");
    return v.get<std::string>();
  }
  bool Flag(const json& obj, const std::string& path, const std::string& key) const {
    const json& v = At(obj, path, key);
    if (!v.is_boolean()) throw BoardDataError(file, path + "/" + key, "must be true or false");
    return v.get<bool>();
  }
  float Seconds(const json& obj, const std::string& path, const std::string& key) const {
    const json& v = At(obj, path, key);
    // The type is tested first because reading a non-number as double would throw the JSON
    // library's own exception instead of a BoardDataError. Both ends, 0 and 600, are accepted.
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600)
      throw BoardDataError(file, path + "/" + key, "must be a number of seconds from 0 to 600");
    return v.get<float>();
  }
  std::vector<std::string> Lines(const json& obj, const std::string& path, const std::string& key) const {
    const json& v = At(obj, path, key);
    std::string where = path + "/" + key;
    if (!v.is_array() || v.empty()) throw BoardDataError(file, where, "must be a list of one or more texts");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
      // The index goes into the pointer counting from 0, so an empty third banner line is reported
      // at "/ads/bannerLines/2".
      if (!v[i].is_string() || v[i].get<std::string>().empty())
        throw BoardDataError(file, where + "/" + std::to_string(i), "must be a text");
      out.push_back(v[i].get<std::string>());
    }
    return out;
  }
};

}  // namespace

ServicesSettings ServicesData::Load(const std::string& path) {
  // Errors carry the bare file name: "data/services.json" becomes "services.json". With no slash,
  // find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole text.
  Fields f{path.substr(path.find_last_of('/') + 1)};
  json root;
  try {
    root = platform::DataFile::Read(path, "services");
  } catch (const platform::DataFileError& e) {
    // Read errors are rethrown as the type the field checks use, so a caller handles one kind of
    // error for both.
    throw BoardDataError(e.file(), e.pointer(), e.expected());
  }

  ServicesSettings s;
  s.provider = f.Text(root, "", "provider");
  // Install treats every provider other than "desktop" as scripted, so an unknown name has to be
  // refused here.
  if (s.provider != "desktop" && s.provider != "scripted")
    throw BoardDataError(f.file, "/provider", "must be \"desktop\" or \"scripted\"");

  const json& ads = f.At(root, "", "ads");
  s.IsTestMode = f.Flag(ads, "/ads", "IsTestMode");
  // Pairs a JSON key with the settings member it fills, so one loop reads all the ids. A new id
  // needs a row in this table and a line in ApplyTo.
  struct IdField {
    const char* key;
    std::string ServicesSettings::*field;
  };
  const IdField ids[] = {{"BannerBottomId_Android", &ServicesSettings::BannerBottomId_Android},
                         {"RewardedId_Android", &ServicesSettings::RewardedId_Android},
                         {"Interstitial_Android", &ServicesSettings::Interstitial_Android},
                         {"BannerBottomId_IOS", &ServicesSettings::BannerBottomId_IOS},
                         {"RewardedId_IOS", &ServicesSettings::RewardedId_IOS},
                         {"Interstitial_IOS", &ServicesSettings::Interstitial_IOS},
                         {"BannerBottomId_TEST", &ServicesSettings::BannerBottomId_TEST},
                         {"RewardedId_TEST", &ServicesSettings::RewardedId_TEST},
                         {"Interstitial_TEST", &ServicesSettings::Interstitial_TEST}};
  // Every id must be present and not empty, whichever provider or test mode is chosen.
  for (const IdField& id : ids) s.*id.field = f.Text(ads, "/ads", id.key);
  s.house.fillSeconds = f.Seconds(ads, "/ads", "fillSeconds");
  s.house.rewardedSeconds = f.Seconds(ads, "/ads", "rewardedSeconds");
  // Seconds already limits the value to 0 to 600; this narrows it to 1 to 600, so 0.5 is refused.
  if (s.house.rewardedSeconds < 1) throw BoardDataError(f.file, "/ads/rewardedSeconds", "must be at least 1 second");
  s.house.interstitialCloseDelay = f.Seconds(ads, "/ads", "interstitialCloseDelay");
  s.house.bannerLines = f.Lines(ads, "/ads", "bannerLines");
  s.house.interstitialLines = f.Lines(ads, "/ads", "interstitialLines");
  s.house.rewardedTitle = f.Text(ads, "/ads", "rewardedTitle");

  const json& social = f.At(root, "", "social");
  s.socialAppId = f.Text(social, "/social", "appId");
  s.storePageUrl = f.Text(social, "/social", "storePageUrl");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (s.storePageUrl.rfind("https://", 0) != 0)
    throw BoardDataError(f.file, "/social/storePageUrl", "must be an https:// address");

  const json& purchase = f.At(root, "", "purchase");
  const json& catalogue = f.At(purchase, "/purchase", "catalogue");
  if (!catalogue.is_array() || catalogue.empty())
    throw BoardDataError(f.file, "/purchase/catalogue", "must be a list of one or more products");
  std::set<std::string> seen;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    std::string where = "/purchase/catalogue/" + std::to_string(i);
    platform::Product p{f.Text(catalogue[i], where, "productId"), f.Text(catalogue[i], where, "title"),
                        f.Text(catalogue[i], where, "price")};
    // insert reports false when the id is already in the set. If the first two products share an
    // id, the error points at "/purchase/catalogue/1/productId". The check comes before the
    // product is moved into the list, while its id can still be read.
    if (!seen.insert(p.id).second) throw BoardDataError(f.file, where + "/productId", "repeats \"" + p.id + "\"");
    s.catalogue.push_back(std::move(p));
  }
  s.goldPack = f.Text(purchase, "/purchase", "goldPack");
  // Checked after the whole catalogue has been read, so the pack may be any product in it,
  // whatever its position.
  if (!seen.count(s.goldPack))
    throw BoardDataError(f.file, "/purchase/goldPack", "names \"" + s.goldPack + "\", which is not in the catalogue");
  return s;
}

void ServicesSettings::Install(platform::Services& services) const {
  if (provider == "desktop") {
    services.SetAds(std::make_unique<platform::HouseAds>(house));
#ifdef __EMSCRIPTEN__
    services.SetSocial(std::make_unique<platform::WebSocial>(socialAppId));  // the phone's share sheet
#else
    services.SetSocial(std::make_unique<platform::DesktopSocial>(socialAppId));
#endif
    // Load does not set this switch from the file. It matters only for the desktop provider; both
    // stores get the same catalogue.
    if (sandboxStore)
      services.SetPurchase(std::make_unique<platform::SandboxStore>(catalogue));
    else
      services.SetPurchase(std::make_unique<platform::DesktopStore>(catalogue));
    return;
  }
  // The scripted services take nothing from the file but the catalogue; the house ad settings and
  // the social app id go unused.
  services.SetAds(std::make_unique<platform::ScriptedAds>());
  services.SetSocial(std::make_unique<platform::ScriptedSocial>());
  auto store = std::make_unique<platform::ScriptedPurchase>();
  // The catalogue is filled in before the move, because the local pointer is null afterwards.
  store->catalogue = catalogue;
  services.SetPurchase(std::move(store));
}

// Copies the test flag and every set of ids without choosing between them. AdManager::Awake makes
// that choice once, so a later call would not change the ids in use.
void ServicesSettings::ApplyTo(AdManager& ads) const {
  ads.IsTestMode = IsTestMode;
  ads.BannerBottomId_Android = BannerBottomId_Android;
  ads.RewardedId_Android = RewardedId_Android;
  ads.Interstitial_Android = Interstitial_Android;
  ads.BannerBottomId_IOS = BannerBottomId_IOS;
  ads.RewardedId_IOS = RewardedId_IOS;
  ads.Interstitial_IOS = Interstitial_IOS;
  ads.BannerBottomId_TEST = BannerBottomId_TEST;
  ads.RewardedId_TEST = RewardedId_TEST;
  ads.Interstitial_TEST = Interstitial_TEST;
}

// Replaces the component's built-in address. StoreLink appends the package name directly to it, so
// the text has to end where the name belongs, as in "id=".
void ServicesSettings::ApplyTo(FacebookUtils& social) const { social.StorePageUrl = storePageUrl; }

}  // namespace Corvane::Volleyra
