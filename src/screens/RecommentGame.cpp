#include "screens/RecommentGame.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "board/GameConfig.h"
#include "platform/core/background_work.h"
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
  const std::string prefix = url.substr(url.find_last_of('/') + 1);
  switch (request->result) {
    case platform::HttpResult::Success: {
      // The log keeps the start of the answer: a whole one could be a megabyte on one line.
      constexpr size_t kLogged = 2048;
      platform::Debug::LogDebug(prefix + ":\nReceived: " + request->text.substr(0, kLogged) +
                           (request->text.size() > kLogged ? " ... (" + std::to_string(request->text.size()) + " bytes)" : ""));
      // A list near the size limit takes tens of milliseconds to read: a worker reads it.
      struct Parsed {
        std::optional<RecommendGames> document;
        std::string error;
        RecommendListTrimmed trimmed;
      };
      RecommendListLimits limits;
      limits.maxGames = static_cast<size_t>(std::max(0, MaxGames));
      auto parsing = std::make_shared<std::future<Parsed>>(platform::BackgroundWork::Submit([text = std::move(request->text), limits] {
        Parsed p;
        p.document = RecommendGames::FromJson(text, p.error, limits, &p.trimmed);
        return p;
      }));
      // A named wait, not a temporary inside the co_await (GCC 12 destroys such a temporary twice).
      platform::WaitUntil parsed([parsing] { return parsing->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
      co_await parsed;
      Parsed result = parsing->get();
      std::optional<RecommendGames>& document = result.document;
      const std::string& error = result.error;
      const RecommendListTrimmed& trimmed = result.trimmed;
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
  fetching_ = false;  // only now: a list still being read is not asked for again
}
