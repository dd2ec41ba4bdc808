// Into a special event from the main page in the shipped client: the badge
// takes the packed art, opens the enter popup by itself on the first visit,
// the entry goes out as request 145, and the server's update opens the
// progress page; an unanswered entry gives the interface back.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "app/HeadlessPlayer.h"

#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPage.h"
#include "economy/panels/UICardContainerElements.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "events/notices/UITicketInfoPopup.h"
#include "events/panels/UIBecomeVipPanel.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "engine/ui/Selectable.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "match_ui/UIMatchMakingPage.h"
#include "events/panels/UISpecialEventStartPopup.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/SpecialEventsTestSupport.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/widgets/CountdownShower.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

std::string EntryJourneyArt(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SpecialEventEntryJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The event's art on the content host, as the packaged data holds it.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", EntryJourneyArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", EntryJourneyArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}}});
    // Event 1 runs, not entered yet, with a free ticket.
    ReturningGuest("u-event", "event-token", 12, [](protocol::session_state& data) {
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = SpecialEventAnswers::Status(true);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (request.type() == req::CupEventTicketRequest && holdEntry) return;
      answers.Answer(request, replies);
    });
  }

  static UISpecialEventBadgeBase* Badge() { return engine::FindObjectOfType<UISpecialEventBadgeBase>(); }
  static UISpecialEventEnterPopup* Popup() { return engine::FindObjectOfType<UISpecialEventEnterPopup>(); }
  static bool PopupInFront(const char* name = UISpecialEventEnterPopup::kPopupName) {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr && front->gameObject()->name() == name;
  }
  static UISpecialEventEnterPage* EnterPage() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr ? dynamic->GetElement<UISpecialEventEnterPage>() : nullptr;
  }
  static bool EnterPageShown() { return EnterPage() != nullptr && EnterPage()->IsShown(); }
  // The crowd that greets an entry, on one of the sound pool's sources.
  static bool CrowdPlayed() {
    GameAudioManager* audio = GameAudioManager::Instance();
    if (audio == nullptr) return false;
    const auto& sources = audio->PooledSources();
    return std::any_of(sources.begin(), sources.end(), [](const engine::AudioSource* s) {
      return s != nullptr && s->clip() != nullptr && s->clip()->name() == "menu_career_crowd";
    });
  }

  // Signed in, the badge shows the running event and has opened its popup by itself.
  void AtTheEnterPopup() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Badge() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return PopupInFront() && UIRoot::InputsEnabled(); }))
        << "badge art: " << Badge()->artState;
    const UISpecialEventBadgeBase* badge = Badge();
    EXPECT_NE(badge->so, nullptr) << "the packed art is in memory";
    // The event's name is outlined in the art's title colour, not the template's.
    const auto* nameOutline = badge->eventName->GetComponent<engine::ui::Outline>();
    ASSERT_NE(nameOutline, nullptr);
    EXPECT_EQ(nameOutline->effectColor, badge->so->TitleOutlineColor);
    EXPECT_EQ(badge->dueDateLabel->localizationId, "special_event_ends_in");
    EXPECT_EQ(badge->ticketsCount->text(), "1") << "the free ticket counts";
    EXPECT_FALSE(badge->ticketsContainer->activeSelf()) << "shown only with an extra package's ticket";
    EXPECT_EQ(SpecialEventsManager::Instance()->GetEventSeen(SpecialEventAnswers::kEventId), 2)
        << "the first visit's automatic opening is spent";
  }

  // The popup closed and the event's tag naming the enter page instead, the badge opens that page.
  void AtTheEnterPageFromTheBadge() {
    AtTheEnterPopup();
    Popup()->Signal_OnCloseRelease();
    ASSERT_TRUE(RunUntil([] { return !PopupInFront() && UIRoot::InputsEnabled(); }));
    freekick::testing::UseTheEnterPage("summer_cup");
    RunSeconds(0.5);
    Badge()->Signal_OnEventTap(true);
    ASSERT_TRUE(RunUntil([] { return EnterPageShown() && UIRoot::InputsEnabled(); }));
  }

  // No event in the session: it is pushed as coming soon, as the loopback server does after the lessons;
  // a tap on its badge before the start shows when it starts.
  void AtTheStartPopup() {
    ReturningGuest("u-event", "event-token", 12);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      answers.Answer(request, replies);
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
    RunSeconds(0.5);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), SpecialEventAnswers::Push(false)));
    ASSERT_TRUE(RunUntil([] { return Badge() != nullptr && Badge()->so != nullptr; }));
    EXPECT_EQ(Badge()->dueDateLabel->localizationId, "special_event_starts_in");
    EXPECT_FALSE(PopupInFront()) << "nothing to enter before the start";
    Badge()->Signal_OnEventTap(true);
    ASSERT_TRUE(RunUntil([] { return PopupInFront(UISpecialEventStartPopup::kPopupName); }));
  }

  SpecialEventAnswers answers;
  bool holdEntry = false;
};

TEST_F(SpecialEventEntryJourneyTest, TheBadgeOpensThePopupAndAFreeEntryLeadsToTheProgressPage) {
  AtTheEnterPopup();
  UISpecialEventEnterPopup* popup = Popup();
  EXPECT_TRUE(popup->freeEntryGO->activeSelf());
  EXPECT_FALSE(popup->costEntryGO->activeSelf());
  EXPECT_EQ(popup->logo->sprite(), Badge()->so->Logo) << "the popup takes the art in memory";
  // The event's effect plays once the popup is in, its name outlined in the art's colour.
  ASSERT_TRUE(RunUntil([popup] { return !popup->entering; }));
  ASSERT_TRUE(popup->uiParticleEffect) << "the art names the effect";
  EXPECT_TRUE(popup->uiParticleEffect->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(popup->eventName->gameObject()->GetComponent<engine::ui::Outline>()->effectColor, Badge()->so->TextOutline);
  EXPECT_FALSE(CrowdPlayed()) << "only the entry's update brings the crowd";

  popup->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(UISpecialEventEnterPopup::ShouldShowProgressPage);
  EXPECT_TRUE(CrowdPlayed());
  EXPECT_TRUE(Reached("special event 1 entered (free ticket)"));
  EXPECT_TRUE(Reached("special event 1 progress page"));
  const std::shared_ptr<ActiveEventState> event = SpecialEventsManager::Instance()->GetActiveEvent(false);
  EXPECT_TRUE(event->isPlaying);
  // The server's answer to the entry starts the run's analytics, once, as a free start.
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(Reached("analytics: cup_event_progress start, type free"));
  EXPECT_FALSE(hub->cupEventData.IsWaitingToBeStarted());

  // The page carries the event's panel: a bar item per stage and its life icons.
  UISpecialEventProgressPage* page = engine::FindObjectOfType<UISpecialEventProgressPage>(true);
  EXPECT_EQ(page->endLabel->localizationId, "special_event_ends_in");
  UISpecialEventProgressPanel* panel = page->specialEventProgressPanel.get();
  ASSERT_NE(panel, nullptr);
  const size_t stageCount = event->thisEvent->stages.size();
  ASSERT_GT(stageCount, 0u);
  EXPECT_EQ(panel->progressItemsList.size(), stageCount);
  for (const auto& item : panel->progressItemsList) EXPECT_NE(item.get(), nullptr);
  EXPECT_EQ(panel->lifeItemsList.size(), static_cast<size_t>(event->thisEvent->numberOfLifes));
  EXPECT_EQ(panel->maxProgressText->text(), "/" + std::to_string(stageCount));
  EXPECT_NE(panel->so, nullptr) << "the panel takes the art in memory";
  // The first stage's item shows what it pays beside its cup: one common card and the small coins.
  auto* first = dynamic_cast<SpecialEventProgressPrizeUI*>(panel->progressItemsList[0].get());
  ASSERT_NE(first, nullptr) << "the first stage pays";
  EXPECT_TRUE(first->showCup);
  ASSERT_FALSE(first->tokensCombinations.empty());
  EXPECT_TRUE(first->tokensCombinations[0].tokens[0]->gameObject()->activeInHierarchy());
  ASSERT_FALSE(first->coinsVariations.empty());
  EXPECT_TRUE(first->coinsVariations[0]->gameObject()->activeInHierarchy());

  // Back on the main page, a tap on the badge of the event being played leads to its progress.
  RunSeconds(0.5);  // the first showing's cup information took that frame's input
  engine::FindObjectOfType<UISpecialEventProgressPage>(true)->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  ASSERT_NE(Badge(), nullptr);
  Badge()->Signal_OnEventTap(true);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 1u) << "no second entry";
  EXPECT_EQ(page->specialEventProgressPanel.get(), panel) << "the panel is set up again, not made twice";
  EXPECT_EQ(panel->progressItemsList.size(), stageCount);
  // Back from a bag the progress page opened: to the event being played.
  engine::FindObjectOfType<UISpecialEventProgressPage>(true)->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(UIOpenBagPage::hooks().backToCupEvent);
  UIOpenBagPage::hooks().backToCupEvent();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  const std::vector<std::string>& steps = Journey()->Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "analytics: cup_event_progress start, type free"), 1);
}

// Offline the event's badge gives way and takes one step off the history;
// asking again takes no more, and back online the badge returns.
TEST_F(SpecialEventEntryJourneyTest, OfflineTheBadgeGivesWayWithOneStepBack) {
  AtTheEnterPopup();
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  SideBadgesHandler* badges = page->topBadgesHandler.get();
  ASSERT_TRUE(badges != nullptr && badges->IsBadgePresent("se_badge"));
  auto* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  states->ChangeMinorState("before");
  states->ChangeMinorState("badge");

  PlayerData::Instance()->loginData.offlineMode = true;
  page->ConfigureSpecialEventBadge(true);
  EXPECT_TRUE(!badges->IsBadgePresent("se_badge") || badges->IsBadgeHiding("se_badge"));
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before"));
  page->ConfigureSpecialEventBadge(true);
  page->ConfigureSpecialEventBadge(false);
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before")) << "no badge left to give way";

  PlayerData::Instance()->loginData.offlineMode = false;
  page->ConfigureSpecialEventBadge(true);
  EXPECT_TRUE(badges->IsBadgePresent("se_badge") && !badges->IsBadgeHiding("se_badge"));
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before"));
}

// Offline and back, again and again: the page's one event badge comes back
// and shows, and no hidden copy stays under the top badges.
TEST_F(SpecialEventEntryJourneyTest, TheBadgeThatComesBackIsThePagesOneBadge) {
  AtTheEnterPopup();
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  SideBadgesHandler* badges = page->topBadgesHandler.get();
  ASSERT_NE(badges, nullptr);
  SideBadgeItem* first = badges->GetInstantiatedBadge("se_badge");
  ASSERT_TRUE(first != nullptr && first->InteractiveCanvasGroup);
  // Back while the exit still runs, and back after it ended.
  for (const double away : {0.1, 2.0, 2.0}) {
    PlayerData::Instance()->loginData.offlineMode = true;
    page->ConfigureSpecialEventBadge(true);
    RunSeconds(away);
    PlayerData::Instance()->loginData.offlineMode = false;
    page->ConfigureSpecialEventBadge(true);
    RunSeconds(1.0);
    EXPECT_EQ(badges->GetInstantiatedBadge("se_badge"), first) << away;
    EXPECT_EQ(badges->gameObject()->GetComponentsInChildren<UISpecialEventBadgeBase>(true).size(), 1u) << away;
    EXPECT_FLOAT_EQ(first->InteractiveCanvasGroup->alpha(), 1.0f) << away << ": ready and placed again";
  }
}

TEST_F(SpecialEventEntryJourneyTest, ThePlayButtonsStartTheEventsMatchOnTheStadiumTheClientCarries) {
  AtTheEnterPopup();
  Popup()->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  UISpecialEventProgressPage* page = engine::FindObjectOfType<UISpecialEventProgressPage>(true);
  RunSeconds(1.0);
  EXPECT_EQ(page->PossibleStages(), std::vector<std::string>{"Stage_02"});
  EXPECT_TRUE(page->IsStageBundleDownloaded(true)) << "a built-in stadium needs no download";
  EXPECT_EQ(page->anim->GetCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::StringToHash("Base Layer.Idle"))
      << "the entrance has played out";
  page->Signal_OnPlayRelease(false);
  EXPECT_FALSE(page->loadingOverlayFreeKicks->activeSelf());
  EXPECT_EQ(page->uiParticleEffect.get(), nullptr);
}

TEST_F(SpecialEventEntryJourneyTest, TheEventsMatchmakingKeepsTheLivesThePlayerEntersWithAndShowsItsProgress) {
  const std::string stored = std::string(SpecialEventsManager::PP_EVENT_LIFES_KEY) + std::to_string(SpecialEventAnswers::kEventId);
  AtTheEnterPopup();
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(stored, 0), 0);
  Popup()->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  RunSeconds(1.0);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(stored, 0), 0) << "kept only once a match is being matched";
  // The event's match being matched, as the play button leads there.
  GameManager::isInSpecialEventMode = true;
  UIManager::GoToPage("MatchMakingPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 120)) << UIManager::ActivePageName();
  // Where the player stands in the event, under the cards, at its place.
  auto* page = engine::FindObjectOfType<UIMatchMakingPage>(true);
  ASSERT_NE(page, nullptr);
  engine::GameObject* panel = page->specialEventProgress.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->parent(), page->progressPanelContainer->transform());
  EXPECT_EQ(panel->name().find("(Clone)"), std::string::npos);
  EXPECT_NE(panel->GetComponent<UISpecialEventProgressPanel>(), nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  // The event's own effect plays on its card.
  EXPECT_TRUE(RunUntil([page] { return page->eventParticleEffect.get() != nullptr; }, 120));
  engine::GameObject* effect = page->eventParticleEffect.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), page->particleEventPlaceholder->transform());
  GameManager::isInSpecialEventMode = false;
  // The badge's retry offer after the match compares the lives left with these.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(stored, 0), static_cast<int32_t>(SpecialEventAnswers::kLives));
  // The panel goes with the page.
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 120)) << UIManager::ActivePageName();
  RunSeconds(0.1);
  EXPECT_FALSE(page->specialEventProgress);
  EXPECT_EQ(page->progressPanelContainer->transform()->childCount(), 0);
  EXPECT_EQ(page->particleEventPlaceholder->transform()->childCount(), 0);
}

TEST_F(SpecialEventEntryJourneyTest, ATagWithAnEnterPageOpensItFromTheBadgeAndEntersFromThere) {
  ASSERT_NO_FATAL_FAILURE(AtTheEnterPageFromTheBadge());
  UISpecialEventEnterPage* page = EnterPage();
  EXPECT_EQ(page->eventName->localizationId, "event_summer_cup_name");
  EXPECT_EQ(page->btEnterValue->text(), "1") << "the free ticket";
  EXPECT_EQ(SpecialEventsManager::Instance()->GetEventSeen(SpecialEventAnswers::kEventId), 10);
  ASSERT_NE(page->so, nullptr) << "the page takes the art in memory";
  EXPECT_EQ(page->logoBgs[0]->color(), page->so->LogoBgColor);
  RunSeconds(0.5);
  page->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }));
  RunSeconds(0.5);
  EXPECT_FALSE(EnterPageShown()) << "the progress page takes over";
  EXPECT_FALSE(UISpecialEventEnterPage::ShouldShowProgressPage);
  EXPECT_TRUE(CrowdPlayed());
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(SpecialEventEntryJourneyTest, AnUnansweredEntryGivesTheInterfaceBackAfterItsWait) {
  holdEntry = true;
  AtTheEnterPopup();
  Popup()->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; }));
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "waiting for the server's update";
  EXPECT_TRUE(UISpecialEventEnterPopup::ShouldShowProgressPage);
  RunSeconds(SpecialEventsManager::Instance()->entryAnswerTimeoutSeconds + 0.5);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(UISpecialEventEnterPopup::ShouldShowProgressPage);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the entry went unanswered"));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(SpecialEventEntryJourneyTest, ClosingThePopupGivesTheInputsBackAndSendsNothing) {
  AtTheEnterPopup();
  Popup()->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return !PopupInFront() && UIRoot::InputsEnabled(); }));
  RunSeconds(1.0);
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 0u);
  EXPECT_FALSE(PopupInFront()) << "the automatic opening does not come back";

  // Back from a bag the event's page opened, the event not entered: its entry popup comes again.
  UIOpenBagPage::hooks().backToCupEvent();
  EXPECT_TRUE(PopupInFront());
}

// The enter popup's ticket button explains tickets; the explanation closes back to the entry.
TEST_F(SpecialEventEntryJourneyTest, TheTicketInfoOpensFromTheEnterPopupAndClosesBackToIt) {
  AtTheEnterPopup();
  engine::GameObject* button = engine::GameObject::Find("TicketInfoButton");
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::ui::Button>()->onClick.Invoke();
  ASSERT_TRUE(RunUntil([] { return PopupInFront(UITicketInfoPopup::kPopupName); }, 120));
  auto* info = engine::FindObjectOfType<UITicketInfoPopup>();
  ASSERT_NE(info, nullptr);
  info->OnBackButtonAction();
  EXPECT_TRUE(info->exiting);
  info->Signal_BtQuitRelease();  // a second close while it leaves changes nothing
  ASSERT_TRUE(RunUntil([] { return PopupInFront(); }, 240)) << "back to the enter popup";
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack(UITicketInfoPopup::kPopupName));
}

TEST_F(SpecialEventEntryJourneyTest, AnAnnouncedEventOpensItsPopupOnceItStarts) {
  AtTheStartPopup();
  if (HasFatalFailure()) return;
  // The popup leaves by itself at the start.
  UISpecialEventStartPopup* start = engine::FindObjectOfType<UISpecialEventStartPopup>();
  EXPECT_EQ(start->endLabel->localizationId, "special_event_starts_in");
  RunSeconds(1.2);
  EXPECT_NE(start->endTimmer->gameObject()->GetComponent<engine::ui::Text>()->text(), "") << "the start countdown runs";
  EXPECT_TRUE(PopupInFront(UISpecialEventStartPopup::kPopupName));
  ASSERT_TRUE(RunUntil([] { return PopupInFront(); }, 2000)) << "badge art: " << Badge()->artState;
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack(UISpecialEventStartPopup::kPopupName));
  EXPECT_EQ(Badge()->dueDateLabel->localizationId, "special_event_ends_in");
}

TEST_F(SpecialEventEntryJourneyTest, TheStartPopupsVipButtonOpensTheOfferAsTheEventsTeaser) {
  AtTheStartPopup();
  if (HasFatalFailure()) return;
  UISpecialEventStartPopup* start = engine::FindObjectOfType<UISpecialEventStartPopup>();
  ASSERT_TRUE(start->vipBt && start->vipBt->activeInHierarchy()) << "the event can have a pass the player lacks";
  ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->vipPassPurchasePlacement, ReroraAnalyticsEvents::VipPassPlacement::Undefined);
  RunSeconds(0.5);
  start->Signal_OnVipPassRelease();
  EXPECT_EQ(analytics->vipPassPurchasePlacement, ReroraAnalyticsEvents::VipPassPlacement::TournamentTeaser);
  ASSERT_TRUE(RunUntil([] {
    auto* offer = engine::FindObjectOfType<UIBecomeVipPanel>();
    return offer != nullptr && offer->gameObject()->activeInHierarchy();
  }, 120));
}

TEST_F(SpecialEventEntryJourneyTest, TheArtOfACupWonInAnEarlierEventIsDownloadedAtSignIn) {
  // Event 2 is long over; the player kept its cup. No event runs now.
  freekick::testing::BundlePacker::PackCategory(
      ContentRoot() / "gfx-4", "Linux_SpecialEvents",
      {{"event_summer_cup", {{"SpecialEventDataSO.json", EntryJourneyArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
       {"cups_summer", {{"SpecialEventCupSO.json", EntryJourneyArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}},
       {"event_autumn_cup", {{"SpecialEventDataSO.json", EntryJourneyArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}}});
  ReturningGuest("u-event", "event-token", 12, [](protocol::session_state& data) {
    protocol::product_info* cup = data.add_products();
    cup->set_id(5000002);
    cup->set_quantity(1);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  ASSERT_TRUE(PlayerData::Instance()->OwnProduct(5000002)) << "an event cup is kept with the products";
  ASSERT_TRUE(RunUntil([] {
    SpecialEventsDownloadsManager* downloads = SpecialEventsDownloadsManager::Get();
    return downloads != nullptr && downloads->AreAllBundlesInCache({"event_autumn_cup", "cups_summer"});
  })) << "the owned cup's event and cup type packages";
  EXPECT_FALSE(SpecialEventsDownloadsManager::Get()->IsBundleInCache("event_summer_cup"))
      << "a cup not owned, of an event not running, stays on the host";
}

// The scripted player meets an event whose tag has an enter page (the country competition's): it
// enters from the page (confirming the entry near the edition's end), looks at the progress page
// and leaves it, as it does from the popup.
class HeadlessPlayerEnterPageTest : public SpecialEventEntryJourneyTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(HeadlessPlayerEnterPageTest, TheScriptedPlayerEntersFromTheEnterPageAndLeavesTheProgressPage) {
  const int64_t secsToUiEnd = GetParam();
  ReturningGuest("u-event", "event-token", 12, [secsToUiEnd](protocol::session_state& data) {
    protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
    entry->set_cup_event_type("current");
    *entry->mutable_cup_event_status() = SpecialEventAnswers::Status(true);
    entry->mutable_cup_event_status()->set_secs_to_ui_end(secsToUiEnd);
  });
  // A new guest takes the peer's answers with it.
  peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
    if (request.type() == req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      return;
    }
    answers.Answer(request, replies);
  });
  ASSERT_NO_FATAL_FAILURE(AtTheEnterPageFromTheBadge());

  freekick::app::HeadlessPlayer* player =
      freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Duel, 1);
  ASSERT_NE(player, nullptr);
  player->quitWhenDone = false;
  ASSERT_TRUE(RunUntil([] { return Reached("special event progress page left"); }))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("tutorial: tap the event's enter page's enter button"));
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 1u);
  EXPECT_EQ(Reached("tutorial: tap yes on the event's entry question"), secsToUiEnd < UISpecialEventEnterPage::CANNOT_ENTER_SECS);
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled(); }));
  EXPECT_FALSE(Reached("special event progress page never came"));
}

// Far from the edition's end the page enters at once; near it, it asks first.
INSTANTIATE_TEST_SUITE_P(EditionEnds, HeadlessPlayerEnterPageTest,
                         ::testing::Values(SpecialEventAnswers::kSessionSeconds, int64_t{300}));

// A new player's first session with a spin due: the event's enter popup in front is taken before the
// wheel, whose own opening would stand behind the popup and fail every tap.
TEST_F(SpecialEventEntryJourneyTest, TheScriptedPlayerTakesTheEnterPopupBeforeTheWheel) {
  AtTheEnterPopup();
  GameManager::FreeSpinAvailable = true;
  freekick::app::HeadlessPlayer* player =
      freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Lessons, 1);
  ASSERT_NE(player, nullptr);
  player->quitWhenDone = false;
  ASSERT_TRUE(RunUntil([] { return Reached("special event progress page left"); }))
      << ::testing::PrintToString(Journey()->Steps());
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto at = [&steps](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  const auto firstWheel = std::find_if(steps.begin(), steps.end(), [](const std::string& step) {
                            return step.rfind("wheel: ", 0) == 0;
                          }) - steps.begin();
  EXPECT_LT(at("tutorial: tap the event's enter button"), firstWheel) << ::testing::PrintToString(steps);
  EXPECT_FALSE(Reached("wheel: given up"));
}

}  // namespace
