#pragma once
// The screen flow controller: owns every 2D screen (title card, HUD, pause, game over, win, the
// level map and the story board, and the hosts of the reward, rate-us, shop and promotion panels)
// and turns their buttons into board calls. The scene builder assigns the fields.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/engine.h"

namespace platform {
class RectTransform;
class Text;
class Slider;
class ScrollRect;
}  // namespace platform

class SkillHud;
class ShopHud;
class RecommentGame;
class LevelButton;
namespace platform {
struct Product;
enum class PurchaseFailureReason;
}  // namespace platform

namespace Corvane::Volleyra {

class UIManager : public platform::ComponentOf<UIManager> {
 public:
  using RectRef = platform::Ref<platform::RectTransform>;
  using TextRef = platform::Ref<platform::Text>;
  using ObjectRef = platform::Ref<platform::GameObject>;

  // --- panels ---
  RectRef storySkipBtn;  // target of the story's skip hint
  RectRef level1Btn;     // target of the select-level hint
  RectRef titlecard;
  RectRef gameOver;
  RectRef win;
  RectRef reward;
  RectRef pausePanel;
  RectRef recommendedGamePanel;
  RectRef rateUsPanel;
  RectRef hud;

  // --- labels ---
  TextRef gameOverCurrentScore;
  TextRef gameOverBestScore;
  TextRef hudCurrentScore;
  TextRef budCurrentLevel;  // "Level: N" on the HUD in Story mode
  TextRef hudCoin;          // balance followed by " G"
  TextRef rewardCoin;       // balance followed by " Gold"
  TextRef hudBestScore;
  TextRef gameOverCurentLevel;
  TextRef winCurentLevel;
  TextRef continueCost;
  TextRef watchAdsRewardText;
  TextRef moreGameRewardText;
  TextRef shareRewardText;
  TextRef paymentReward;
  ObjectRef levelMap;

  // --- events the board listens to ---
  platform::Action PlayButtonClicked;
  platform::Action RateButtonClicked;
  platform::Action ReplayButtonClicked;
  platform::Action MainMenuButtonClicked;
  platform::Action ContinueButtonClicked;

  static inline platform::Ref<UIManager> Instantiate;

  platform::Ref<::SkillHud> SkillHud;
  RectRef PlayerPos;  // the marker on the level map
  bool isFollowPlayer = false;

  // --- story board ---
  ObjectRef StoryBoard;
  ObjectRef StoryBlackBarTop, StoryBlackBarBottom;
  ObjectRef StoryControlBtnGroup;
  ObjectRef NextStoryBtn, SkipStoryBtn, PrevStoryBtn, CloseStoryBtn;
  ObjectRef StoryStart, StoryEnd;
  ObjectRef SpeedUpBtn;
  RectRef StoryContent;
  float StoryChangePageDuration = 0.5f;
  float StoryChangePageDistance = 1280.0f;
  bool IsStoryRolling = false;
  float PopupDuration = 0.5f;
  float storyStartXPos = 0;
  float levelMapStartXPos = 0;
  bool isShowStoryHideTutorial = false;

  platform::Ref<platform::Slider> EnermyHealthSlider;
  platform::Ref<platform::Text> EnermyHealthText;  // the monster's name and health, over the bar
  platform::Ref<platform::Slider> StorySlider;
  platform::Ref<::RecommentGame> recommentGame;
  ObjectRef Turn;  // the turn banner
  // Engine time of the last back-key press; the lowest float, so the first press only warns.
  float pressedTime = std::numeric_limits<float>::lowest();
  ObjectRef SurvivalBtn, StoryBtn, BtnStoryFinished, SurvivalBtnLocked;

  // --- level map ---
  int openMapTimes = 0;
  // What only dresses the map (set by the scene), made the first time the map opens.
  std::function<void()> mapDecoration;
  ObjectRef closeMapBtn;
  ObjectRef hudScorePanel;
  platform::Ref<platform::ScrollRect> _scrollRectComponent;
  RectRef _container;
  std::vector<platform::Ref<LevelButton>> LvBtns;
  platform::Ref<LevelButton> GotoTargetLv, StandingInLv, NextStepLvBtn;
  bool lockBtnLevel = false;
  bool isReplayLevel1 = false;
  float playerMoveSpeed = 1.5f;
  float realPlayerMoveSpeed = 1.5f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- title card, HUD, pause, game over, win ---
  void DisplayTitlecard(bool isShown);
  void DisplayHUD(bool isShown);
  void DisplayGameOver(bool isShown);
  void DisplayWin(bool isShown);
  platform::Async DisplayPauseGame(bool isShow);
  void SetHUDCurrentScore(int score);
  void SetHUDBestScore(int score);
  void SetGameOverBestScore(int score);
  void SetGameOverCurrentScore(int score);
  void OnPlayButton();
  void OnReplayButton();
  void OnContinueButton();
  void OnRateButton();
  void OnMainMenuButton();
  void SpeedUp();
  void HUDMyTurn();
  // The HUD's coin label: the balance followed by " G".
  void SetHudCoin(int balance);

  // --- level map and story ---
  void StoryBtnClick();
  void SurvivalBtnClick();
  void SurvivalLockBtnClick();
  void OpenLvMap();
  void CloseLvMap();
  // The map's close button: the map slides out and the title card is what is left.
  void LeaveLvMap();
  void NextLv();
  // Whether the last level has been won.
  static bool AllLevelsPassed();
  void SetGoToLevel(LevelButton* lv);
  platform::Async gotoLv();
  void SnapTo(platform::RectTransform* target);
  void scrollToLevel(int level);
  void showStory();
  void showStoryEnd();
  void HideStory();
  void StoryControl(bool isNext);

  // --- reward, rating, purchase ---
  void ShowReward(bool isShow);

  // --- shop ---
  platform::Ref<::ShopHud> ShopHud;
  // Shows the shop scrolled to its top, where it may point at an upgrade to buy.
  platform::Async DisplayShop(bool isShow);
  // Shows the shop scrolled to its bottom (the skill items), without the hint.
  platform::Async DisplayShopWithOutTurorial(bool isShow);
  bool isShopShown() const;
  // Whether a panel that shows the banner under it is up (pause, game over, win).
  bool bannerPanelShown() const;

  // --- rewards, rating and purchase ---
  // The store product the free-coins panel sells (services.json's gold pack).
  std::string goldPackProductId;
  // Start's part for these screens: the rewarded video's listeners.
  void StartRewards();
  void OnShowRewardVideo();
  void OnRewardVideoSucceeded();
  void OnRewardVideoFailed();
  void OnRewardVideoNotAvailable();
  // Shares when 6 hours have passed since the last rewarded share; otherwise says how long to wait.
  void OnShareButton();
  void showRateUs(bool isShow);
  void RateUs();
  void OnPurchaseButton();
  void OnPurchaseSucceeded(const platform::Product& product);
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason);
  bool isRewardShown() const;
  bool isRateUsShown() const;

  // --- recommended games ---
  // Shows or hides the cross-promotion panel; showing it loads the list while none has loaded.
  void DisplayRecommendedGamePanel(bool isshow);

  // --- the back key ---
  // Back (Escape, the browser's back button): closes the panel on top as its close button would,
  // pauses a running fight, leaves the map for the title card; on the title card a first press
  // warns and a second within 2 seconds quits.
  void OnBackKey();
  // Steps back from the screen on top; false when there is none to step back from.
  bool StepBack();
  // A panel the controller does not own itself, and what back does while it is on top.
  void AddBackStep(platform::Ref<platform::GameObject> panel, std::function<void()> close);

  // Whether the launcher is back on its input after a pause (the resume waits 500 ms).
  bool isPaused() const;

 private:
  struct BackStep {
    platform::Ref<platform::GameObject> panel;
    std::function<void()> close;
  };
  std::vector<BackStep> extraBackSteps_;
  bool storyClosing_ = false;  // the story is closing: back waits for it
  LevelButton* buttonOf(int level) const;
  void clearFightLeftovers();
  void ShowRateUsIfDue();
  void ShowInterstitialIfDue();
  float savedTimeScale_ = 1.0f;
  bool paused_ = false;
  int walkId_ = 0;  // a walk's continuation from an older map opening stops
  float storyFirstPageY_ = 0;
  bool storyFirstPageKnown_ = false;
  platform::Async showShop(bool isShow, bool fromSkillBar);
  // The shop took the launcher off the finger when it opened: it gives it back when it closes.
  bool shopTookLauncher_ = false;
  int shopShowCount_ = 0;
};

}  // namespace Corvane::Volleyra
