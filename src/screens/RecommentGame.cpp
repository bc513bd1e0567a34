#include "screens/RecommentGame.h"

#include <algorithm>

#include "board/GameConfig.h"
#include "platform/net/http_client.h"
#include "screens/REScrollView.h"
#include "screens/RecommendGames.h"
#include "screens/Toast.h"

namespace {
void CannotGet() {
  if (Toast* toast = Toast::instance.get()) toast->ShowMessage(RecommentGame::CannotGetMessage, 2);
}
}  // namespace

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
  platform::HttpRequestPtr request = platform::HttpClient::Get().GetText(url);
  co_await platform::WaitForRequest(request);
  fetching_ = false;
  const std::string prefix = url.substr(url.find_last_of('/') + 1);
  switch (request->result) {
    case platform::HttpResult::Success: {
      // The log keeps the start of the answer: a whole one could be a megabyte on one line.
      constexpr size_t kLogged = 2048;
      platform::Debug::Log(prefix + ":\nReceived: " + request->text.substr(0, kLogged) +
                           (request->text.size() > kLogged ? " ... (" + std::to_string(request->text.size()) + " bytes)" : ""));
      std::string error;
      RecommendListLimits limits;
      limits.maxGames = static_cast<size_t>(std::max(0, MaxGames));
      RecommendListTrimmed trimmed;
      std::optional<RecommendGames> document = RecommendGames::FromJson(request->text, error, limits, &trimmed);
      if (document && trimmed.beyondCount > 0)
        platform::Debug::Log(prefix + ": kept the first " + std::to_string(limits.maxGames) + " games, dropped " +
                             std::to_string(trimmed.beyondCount) + " more");
      if (document && trimmed.tooLong > 0)
        platform::Debug::Log(prefix + ": dropped " + std::to_string(trimmed.tooLong) +
                             " games with an Id, link or address too long to keep");
      if (document && trimmed.namesCut > 0)
        platform::Debug::Log(prefix + ": shortened " + std::to_string(trimmed.namesCut) + " names too long to show");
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
