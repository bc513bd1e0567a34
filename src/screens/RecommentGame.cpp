#include "screens/RecommentGame.h"

#include "board/GameConfig.h"
#include "platform/net/http_client.h"
#include "screens/Lang.h"
#include "screens/REScrollView.h"
#include "screens/RecommendGames.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"

void RecommentGame::CannotGet() {
  if (Toast* toast = Toast::instance.get()) toast->ShowMessage(Lang::PromoCannotGet(), 2);
  // The panel says it too, where the list would be, for as long as it stays empty.
  if (platform::Text* status = statusText.get()) status->gameObject()->SetActive(true);
}

void RecommentGame::Start() {
  IsGotRecommend = false;
  GetRecommendedGame();
}

void RecommentGame::GetRecommendedGame() {
  std::string url = GameConfig::instance ? GameConfig::instance->RecommendGameUrl : std::string();
  // A game built without a list address promotes nothing: no request, and no toast at every launch.
  if (url.empty()) {
    platform::Debug::Log("RecommendGameUrl is empty: no other games to show");
    return;
  }
  if (fetching_) return;
  StartCoroutine(Fetch(std::move(url)));
}

platform::Routine RecommentGame::Fetch(std::string url) {
  fetching_ = true;
  if (platform::Text* status = statusText.get()) status->gameObject()->SetActive(false);
  platform::HttpRequestPtr request = platform::HttpClient::Get().GetText(url);
  co_await platform::WaitForRequest(request);
  fetching_ = false;
  const std::string prefix = url.substr(url.find_last_of('/') + 1);
  switch (request->result) {
    case platform::HttpResult::Success: {
      platform::Debug::LogDebug(prefix + ":\nReceived: " + request->text);
      std::string error;
      std::optional<RecommendGames> document = RecommendGames::FromJson(request->text, error);
      if (!document) {
        platform::Debug::LogError(error);
        CannotGet();
        break;
      }
      REScrollView* view = rEScrollView.get();
      if (view) view->DataSource.clear();
      const std::string own = GameConfig::instance ? GameConfig::instance->PackageName : std::string();
      if (document->Games.empty()) CannotGet();
      if (view) {
        for (const RecommendGameModel& game : document->Games)
          if (game.PlayStorePackage != own) view->DataSource.push_back(game);
        view->BindView();
      }
      IsGotRecommend = true;
      if (platform::Text* status = statusText.get(); status && !document->Games.empty()) status->gameObject()->SetActive(false);
      break;
    }
    case platform::HttpResult::ProtocolError:
      platform::Debug::LogError(prefix + ": HTTP Error: " + request->error);
      CannotGet();
      break;
    case platform::HttpResult::DataProcessingError:
      platform::Debug::LogError(prefix + ": Error: " + request->error);
      CannotGet();
      break;
    default:  // no answer at all
      CannotGet();
      break;
  }
}
