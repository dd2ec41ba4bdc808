// The prizes and charges of the lobby's features through the shipped client's
// one grant path, against the loopback game server: bags, the wheel, upgrades,
// missions, achievements, the season pass, the club league and the mini-games. For each kind the paying
// answer comes in time, after the client's time-out, twice, or never to the
// run that asked (the client dies between its time-out and the answer, and the
// next start signs in with what the server kept). The wallet ends equal to the
// server's and the pay-out is granted once.
//
// A row is one kind: what the session and the server hold for it, how the
// client asks (as a player would), which of the client's requests the paying
// answer belongs to, how long the client waits, and the grant applier's kind
// it reports. Every loopback answer counts from one wallet, the player's.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "clubs/CorvellClubManager.h"
#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "lobby/UIMainPage.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "match_ui/UIMatchMakingPage.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "minigames/LuckyShotManager.h"
#include "missions/ReroraMissionsManager.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIWheelPanel.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "testing/BagAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/CareerAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PageDriver.h"
#include "testing/PlayerWallets.h"
#include "testing/SeasonPassAnswers.h"
#include "testing/SessionStateSample.h"
#include "testing/SpinAnswers.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/UpgradeAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace grant_path_kinds_journey_test {

using protocol::req;

enum class When { InTime, AfterTimeOut, Twice, RestartBeforeAnswer };

class GrantPathKindsJourneyTest;
using Fixture = GrantPathKindsJourneyTest;

struct Kind {
  const char* name;
  req::type_enum pays;  // the client's request whose answer pays
  double clientTimeoutSeconds;
  const char* payoutKind;
  int32_t level;                 // the player's level at the server
  void (*serve)(Fixture&);       // the session and the server's state the kind needs
  bool (*ready)();               // signed in, the feature can be asked
  void (*start)(Fixture&);       // asks as a player would
  // Besides the wallet, what the player must hold in the end (none: not checked).
  int32_t (*held)() = nullptr;
  int32_t heldAtEnd = 0;
  // Once paid, what the player does with the prize on its page (none: nothing).
  void (*then)(Fixture&) = nullptr;
  // What the server keeps for a sign-in after it answered the paying request (none: nothing).
  void (*kept)(Fixture&, protocol::session_state&) = nullptr;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }
const char* NameOf(When when) {
  static const char* const kWhen[] = {"InTime", "AfterTimeOut", "Twice", "RestartBeforeAnswer"};
  return kWhen[static_cast<int>(when)];
}
void PrintTo(When when, std::ostream* out) { *out << NameOf(when); }

class GrantPathKindsJourneyTest : public freekick::testing::ClientFixture,
                                  public ::testing::WithParamInterface<std::tuple<Kind, When>> {
 public:
  // The rows' free functions drive the client as the fixture does.
  using ClientFixture::ContentRoot;
  using ClientFixture::JoinAbTest;
  using ClientFixture::PumpUntil;
  using ClientFixture::Reached;
  using ClientFixture::RunSeconds;
  using ClientFixture::RunUntil;
  using ClientFixture::UseManualAdvertClock;
  using EngineFixture::harness;
  using EngineFixture::kFrame;

  void SetUp() override {
    ClientFixture::SetUp();
    const std::string config = engine::Application::dataPath() + "/config/GameConfiguration.json";
    bags_ = std::make_unique<freekick::testing::BagAnswers>(config);
    spins_ = std::make_unique<freekick::testing::SpinAnswers>(config, 0, 0);
    upgrades_ = std::make_unique<freekick::testing::UpgradeAnswers>(config);
    session_ = freekick::testing::CompleteSessionState();
    session_.set_secs_until_next_free_bonus_spin(3600);
    const Kind& kind = std::get<0>(GetParam());
    kind.serve(*this);
    traffic_ = std::make_unique<freekick::testing::FeatureTrafficAnswers>(traffic);
    // Clubs answer per player: the session's player asks.
    if (!session_.club_id().empty()) traffic_->SetFallbackPlayer(session_.user_id());
    wallet_.Set(static_cast<int64_t>(session_.user_coins()), static_cast<int64_t>(session_.user_bucks()));
    bags_->UseWallet(wallet_);
    spins_->UseWallet(wallet_);
    traffic_->UseWallet(wallet_);
    season_.UseWallet(wallet_);
    tricks_.UseWallet(wallet_);
    career_.UseWallet(wallet_);
    lucky_.UseWallet(wallet_);
    upgrades_->UseWallet(wallet_);
    upgrades_->StartFrom(session_);

    req state;
    state.set_type(req::SessionState);
    *state.mutable_session_state_data() = session_;
    protocol::RequiredFields::FillDefaults(state);
    peer_->SetSessionState(state);
    peer_->SetResponder([this, &kind, level = kind.level](const req& request, std::vector<req>& replies) {
      if (request.type() == req::CreateSession) {
        // A sign-in gets the holdings the server keeps, not the first session's.
        for (req& reply : replies)
          if (reply.type() == req::SessionState) {
            protocol::session_state* kept = reply.mutable_session_state_data();
            if (kind.kept != nullptr) kind.kept(*this, *kept);
            kept->set_user_coins(static_cast<uint64_t>(wallet_.Coins()));
            kept->set_user_bucks(static_cast<uint64_t>(wallet_.Cash()));
            for (protocol::product_info& product : *kept->mutable_products())
              if (upgrades_->PriceAt(product.id(), 1)) product.set_quantity(upgrades_->Level(product.id()));
            for (protocol::user_timed_bag& bag : *kept->mutable_user_timed_bags())
              if (bag.status() != protocol::user_timed_bag::Empty && bags_->SlotBag(bag.slot()) == 0) {
                bag.set_status(protocol::user_timed_bag::Empty);
                bag.set_id(0);
                bag.set_category("");
                bag.set_tier_id(0);
              }
          }
        return;
      }
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), level));
        return;
      }
      std::vector<req> answered;
      Answer(request, answered);
      std::lock_guard lock(mutex_);
      if (request.type() == pays_) ++answered_;
      if (request.type() == pays_ && hold_) {
        held_.insert(held_.end(), answered.begin(), answered.end());
        return;
      }
      replies.insert(replies.end(), answered.begin(), answered.end());
      if (request.type() == pays_ && twice_) replies.insert(replies.end(), answered.begin(), answered.end());
    });
    peer_->SetConnectionResponder([this](int32_t connection, const req&, std::vector<req>&) {
      std::lock_guard lock(mutex_);
      connection_ = connection;
    });
  }

  // Signed in and the row's feature ready; its kind's pay-outs are counted.
  bool Start() {
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport&) {
      if (payout.kind == std::get<0>(GetParam()).payoutKind) ++granted_;
    });
    if (!StartClient()) return false;
    bool (*ready)() = std::get<0>(GetParam()).ready;
    return RunUntil([ready] { return Reached("page MainPage") && Reached("wait panel hidden") && ready(); });
  }

  size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }
  // How many paying requests the server has answered (and so paid), delivered or not.
  int32_t Answered() {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  void DeliverHeld() {
    std::vector<req> held;
    int32_t connection = 0;
    {
      std::lock_guard lock(mutex_);
      held.swap(held_);
      connection = connection_;
      hold_ = false;
    }
    for (req& r : held) ASSERT_TRUE(peer_->Push(connection, std::move(r)));
  }
  void DropHeld() {
    std::lock_guard lock(mutex_);
    held_.clear();
    hold_ = false;
  }

  // A row whose start is paid something else first (a bag's contents before
  // its advert card) marks the balances its paying answer must not move early.
  void MarkBalancesBeforeAsking() { asked_ = std::make_pair(Coins(), Cash()); }
  std::optional<std::pair<uint64_t, uint64_t>> asked_;

  // How many requests of `type` the server has received.
  size_t Sent(req::type_enum type) const { return peer_->CountOf(type); }

  static uint64_t Coins() { return PlayerData::Instance() != nullptr ? PlayerData::Instance()->userData.softCurrency : 0; }
  static uint64_t Cash() { return PlayerData::Instance() != nullptr ? PlayerData::Instance()->userData.hardCurrency : 0; }

  // What the rows set up before the start.
  protocol::session_state session_;
  freekick::testing::FeatureTrafficTable traffic = freekick::testing::SampleFeatureTraffic();
  std::unique_ptr<freekick::testing::BagAnswers> bags_;
  std::unique_ptr<freekick::testing::SpinAnswers> spins_;
  std::unique_ptr<freekick::testing::UpgradeAnswers> upgrades_;
  std::unique_ptr<freekick::testing::FeatureTrafficAnswers> traffic_;
  freekick::testing::SeasonPassAnswers season_;
  freekick::testing::TrickshotsAnswers tricks_;
  freekick::testing::CareerAnswers career_;
  freekick::testing::LuckyShotAnswers lucky_{1, 1, 3};
  freekick::testing::Wallet wallet_;

  req::type_enum pays_ = req::SpinRequest;
  bool hold_ = false;
  bool twice_ = false;
  int32_t granted_ = 0;

 private:
  void Answer(const req& request, std::vector<req>& replies) {
    if (spins_->Answer(request, replies)) return;
    if (bags_->Answer(request, replies)) return;
    if (season_.Answer(request, replies)) return;
    if (upgrades_->Charge(request, replies)) return;
    if (tricks_.Answer(request, replies)) return;
    if (career_.Answer(request, replies)) return;
    if (lucky_.Answer(request, replies)) return;
    traffic_->Answer(request, replies);
  }

  std::mutex mutex_;
  std::vector<req> held_;
  int32_t answered_ = 0;
  int32_t connection_ = 0;
};

// ---------------------------------------------------------------- the wheel

void TurnTheCards(Fixture& f);

void FreeSpinDue(Fixture& f) { f.session_.set_secs_until_next_free_bonus_spin(0); }
void FreeSpinDueForABag(Fixture& f) {
  FreeSpinDue(f);
  f.spins_->timedBagPrize = 3100;
}
bool Always() { return true; }

// The won bag opened from the wheel's prize, its cards turned on the bag page.
void OpenTheWonBag(Fixture& f) {
  UIWheelPanel* wheel = UIRoot::Instance()->wheelPanel->GetComponent<UIWheelPanel>();
  ASSERT_TRUE(f.RunUntil([wheel] { return wheel->prizeFeedbackGo->activeInHierarchy(); }, 60 * 25))
      << "page " << UIManager::ActivePageName() << ", wheel shown " << wheel->gameObject()->activeInHierarchy()
      << ", bag found " << wheel->bagFound << ", prize " << wheel->wantedSpinPrize.type;
  PageDriver driver(f.harness());
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/WheelPanel/PrizeFeedback/OpenBtn")) << driver.lastError();
  TurnTheCards(f);
}

// The wheel panel over the main page, spun with its free spin's button.
void SpinTheWheel(Fixture& f) {
  f.RunSeconds(1.0);  // the main page settles first
  UIRoot::ShowWheelPanel();
  f.RunSeconds(0.5);
  PageDriver driver(f.harness());
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/WheelPanel/BtSpinFree")) << driver.lastError();
}

// ---------------------------------------------------------------- bags

void GiftBag(Fixture&) {}

// The gift's bag page, opened with the tap it invites.
void OpenAGiftBag(Fixture& f) {
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(f.RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 300));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(f.RunUntil([page] { return page->canOpenWithOneTap; }, 300));
  page->OpenBag();
}

// The bag page's cards dealt and turned by touches outside them, as a player
// turns them; turning shows what the answer paid and pays nothing itself.
void TurnTheCards(Fixture& f) {
  ASSERT_TRUE(f.RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 300)) << UIManager::ActivePageName();
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  // A bag won elsewhere comes with its cards and opens with the tap it invites.
  if (!page->IsBagOpened()) {
    ASSERT_TRUE(f.RunUntil([page] { return page->canOpenWithOneTap; }, 300));
    page->OpenBag();
  }
  ASSERT_TRUE(f.RunUntil([page] { return page->AreBagCardsReady() && page->tokensInstantiated; }, 600));
  const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
  ASSERT_TRUE(f.RunUntil([&] {
    if (page->allTokenShown) return true;
    engine::Input::InjectTouchBegin(0, at);
    f.RunSeconds(1.0 / 60);
    engine::Input::InjectTouchEnd(0, at);
    return false;
  }, 900));
  ASSERT_TRUE(f.RunUntil([page] {
    for (EquipToken* card : page->EquipTokens())
      if (!card->HasAddedCurrencies) return false;
    return true;
  }, 600));
}

// Two ready timed bags in the slots; the first is opened.
constexpr uint32_t kSlotBag = 3100;
void TwoReadySlotBags(Fixture& f) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    protocol::user_timed_bag* bag = f.session_.add_user_timed_bags();
    bag->set_slot(slot);
    const bool filled = slot <= 2;
    bag->set_status(filled ? protocol::user_timed_bag::Ready : protocol::user_timed_bag::Empty);
    bag->set_id(filled ? kSlotBag : 0);
    bag->set_expiration_time(0);
    bag->set_category(filled ? "common" : "");
    bag->set_tier_id(filled ? 1 : 0);
    if (filled) f.bags_->RecordSlot(slot, kSlotBag);
  }
}
bool SlotsRead() {
  const TimedBagManager* slots = TimedBagManager::Instance();
  return slots != nullptr && slots->BagsSlots.size() >= 2 && slots->BagsSlots[1] != nullptr;
}
int32_t BagsInSlots() {
  int32_t n = 0;
  for (const std::shared_ptr<TimedBag>& bag : TimedBagManager::Instance()->BagsSlots) n += bag != nullptr ? 1 : 0;
  return n;
}

// As a slot view does: the ready bag selected and opened from the main page.
void OpenTheFirstSlotBag(Fixture& f) {
  TimedBagManager* slots = TimedBagManager::Instance();
  slots->currentSelectedBag = slots->BagsSlots[0];
  slots->openBag();
  ASSERT_TRUE(f.RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 300));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(f.RunUntil([page] { return page->canOpenWithOneTap; }, 300));
  page->OpenBag();
}

// ---------------------------------------------------------------- the bag page's advert card

constexpr int32_t kAdvertCard = 150;

// The ready slot bags, each opening offering a rewarded video for one more card.
void SlotBagsWithAnAdvertCard(Fixture& f) {
  TwoReadySlotBags(f);
  f.bags_->SetVideoCardAvailable(true);
  f.traffic.commonBagCardId = kAdvertCard;
  *f.session_.mutable_video_ads_status() =
      freekick::testing::FeatureTrafficAnswers(f.traffic).SessionAdverts(f.session_.user_id());
}
int32_t AdvertCardsHeld() { return GrantApplier::ProductQuantity(*PlayerData::Instance(), kAdvertCard); }
// A card the server paid is the player's at the next sign-in.
void PaidAdvertCardKept(Fixture& f, protocol::session_state& kept) {
  if (f.Answered() == 0) return;
  protocol::product_info* card = kept.add_products();
  card->set_id(kAdvertCard);
  card->set_quantity(1);
}

// The first slot bag opened, its cards turned, and its video card watched
// through the advertising stand-in until the watched advert is reported.
void WatchTheBagsAdvertCard(Fixture& f) {
  ASSERT_TRUE(f.UseManualAdvertClock());
  ASSERT_TRUE(f.PumpUntil([] { return Fixture::Reached("adverts: ad center ready, 6 adverts, progressiveReward preloaded"); },
                          4000));
  OpenTheFirstSlotBag(f);
  if (::testing::Test::HasFatalFailure()) return;
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_TRUE(f.RunUntil([page] { return page->AreBagCardsReady() && page->tokensInstantiated; }, 600));
  EquipToken* video = page->tokenWithVideoAds.get();
  ASSERT_NE(video, nullptr) << "the bag offers no video card";
  // The cards turned by touches outside them, as a player turns them.
  const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
  ASSERT_TRUE(f.RunUntil([&] {
    bool turned = true;
    for (EquipToken* card : page->EquipTokens())
      if (card != video && !card->HasAddedCurrencies) turned = false;
    if (turned) return true;
    engine::Input::InjectTouchBegin(0, at);
    f.RunSeconds(Fixture::kFrame);
    engine::Input::InjectTouchEnd(0, at);
    return false;
  }, 900));
  ASSERT_TRUE(f.RunUntil([video] { return video->CurrentContentType() == EquipToken::ContentType::VideoAds; }, 300));
  ASSERT_EQ(AdvertCardsHeld(), 0) << "the card's item is the video's to give";
  f.MarkBalancesBeforeAsking();
  video->OnTokenClick();
  // The advert asks the advertising question first; the player keeps adverts plain.
  PageDriver driver(f.harness());
  ASSERT_TRUE(driver.StepUntilShown("TargetAdsPanel/Root/NegativeButton", 120)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("TargetAdsPanel/Root/NegativeButton")) << driver.lastError();
  ASSERT_TRUE(f.PumpUntil([&f] { return f.Sent(req::VideoAdsEndRequest) > 0; }, 3000)) << "the advert never ended";
}

// ---------------------------------------------------------------- missions

ReroraMissionsManager* Missions() { return ReroraMissionsManager::Get(); }

void MissionsToClaim(Fixture& f) {
  Fixture::JoinAbTest(f.session_, "daily_missions", "A");
  f.traffic.missions[0].progress = f.traffic.missions[0].goal;
  f.traffic.bigChest.progress = f.traffic.bigChest.goal;
}
bool MissionsRead() {
  const ReroraMissionsManager* m = Missions();
  return m != nullptr && m->status && !m->status->missions.empty() && m->AreInputsEnabled();
}
void ClaimTheCompletedMission(Fixture&) {
  int32_t index = -1;
  std::shared_ptr<RYMissions::Mission> mission = Missions()->GetMissionBySlotId("slot_1", index);
  ASSERT_NE(mission, nullptr);
  Missions()->SendClaimMissionPrizeRequest(*mission);
}
void ClaimTheBigPrize(Fixture&) { Missions()->SendClaimBigPrizeRequest(); }

// ---------------------------------------------------------------- the season pass

using SeasonState = RYSeasonPass::SeasonManager::SeasonState;
using SeasonPrize = RYSeasonPass::SeasonManager::PrizeType;

void SeasonRunning(Fixture& f) {
  freekick::testing::BundlePacker::PackCategory(f.ContentRoot() / "gfx-4", "Linux_SeasonPass",
                                                freekick::testing::BundlePacker::PackagedCategory("Linux_SeasonPass"));
  f.session_.set_user_level(12);
}
bool SeasonActive() {
  const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  return season != nullptr && season->State == SeasonState::ACTIVE;
}
void ClaimTheFirstFreePrize(Fixture&) { CorvellSeasonPassManager::Get()->SendClaimPrizeRequest(0, SeasonPrize::FREE); }

// ---------------------------------------------------------------- upgrades

constexpr int32_t kBall = 5000;
constexpr int32_t kPower = 9001;

// The ball and the power stat at level 1, each with the cards of level 2.
void CardsForLevelTwo(Fixture& f) {
  for (auto [id, quantity] : std::vector<std::pair<int32_t, int32_t>>{{kBall, 1}, {6000, 5}, {kPower, 1}, {9501, 20}}) {
    protocol::product_info* product = f.session_.add_products();
    product->set_id(id);
    product->set_quantity(quantity);
  }
  f.session_.set_user_level(8);
}
int32_t BallLevel() {
  const BallObj* ball = BallsManager::Get() != nullptr ? BallsManager::Get()->GetBallForDataAccess(kBall) : nullptr;
  return ball != nullptr ? ball->level : -1;
}
int32_t PowerLevel() {
  const Rerora::Skill* power = Rerora::SkillsManager::Instance().GetSkill(kPower);
  return power != nullptr ? power->Level : -1;
}
bool UpgradesRead() { return BallLevel() >= 1 && PowerLevel() >= 1; }
// The calls the ball's and the stat's upgrade buttons make.
void UpgradeTheBall(Fixture&) { BallsManager::Get()->SendUpgradeBall(*BallsManager::Get()->GetBallForDataAccess(kBall)); }
void UpgradeThePower(Fixture&) {
  Rerora::Skill* power = Rerora::SkillsManager::Instance().GetSkill(kPower);
  power->IsUpgrading = true;
  Rerora::SkillsManager::Instance().SendUpgradeSkill(power->data->QuantityId);
}

// ---------------------------------------------------------------- trickshots

void TrickshotsRunning(Fixture& f) {
  freekick::testing::BundlePacker::PackCategory(f.ContentRoot() / "gfx-4", "Linux_Stages",
                                                {freekick::testing::TrickshotsAnswers::StreetStadiumBundle()});
  f.session_.set_user_level(5);
  *f.session_.mutable_streetsoccer_schedule_data() = f.tricks_.Schedule();
}
// The stadium behind the lobby, the track read; rank 0's prize claimed as the enter panel claims it.
void ClaimTheFirstTrickshotsRank(Fixture& f) {
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(f.RunUntil([] {
    TrickshotsManager* mode = TrickshotsManager::Instance();
    return mode != nullptr && mode->RewardProgressionHandler().trickshotRewardsByRank.size() == 3;
  }));
  TrickshotsManager::Instance()->ServerHandler().CollectPrizeRequest(0);
}

// ---------------------------------------------------------------- the career's rank track

// Stage 101 won with three medals: rank 0's prize is there to claim.
void CareerStarted(Fixture& f) {
  protocol::career_status_data* status = f.session_.mutable_career_status();
  *status = f.career_.Status();
  protocol::career_stage* played = status->add_stages();
  played->set_id(101);
  played->set_status(3);
  f.session_.set_career_unlocked(true);
}
bool CareerRead() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr && career->configDataParsed();
}
// The rank menu asks for the track, then claims the reached rank's prize.
void ClaimTheFirstCareerRank(Fixture& f) {
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(f.RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  ASSERT_TRUE(ranks.ClaimPrizeRequest(0));
}

// ---------------------------------------------------------------- achievements

// Achievement 1's first level, reached in an earlier run and not collected yet.
constexpr int32_t kFirstAchievement = 1;
constexpr int32_t kFirstAchievementLevel = 101;
void AchievementLevelToCollect(Fixture& f) {
  f.session_.add_achievements(kFirstAchievementLevel);
  f.session_.add_achievements_to_collect(kFirstAchievementLevel);
}
bool AchievementsRead() {
  const AchievementsManager& achievements = AchievementsManager::Instance();
  return achievements.IsInitialized() && achievements.Find(kFirstAchievement) != nullptr &&
         achievements.Find(kFirstAchievement)->GetLevel() == 0;
}
// As the achievements page's collect button does.
void CollectTheAchievementLevel(Fixture&) { AchievementsManager::Instance().Find(kFirstAchievement)->ManageCollect(); }
int32_t AchievementLevelsToCollect() { return AchievementsManager::Instance().GetCollectableAchievementsCount(false); }
// A level the server paid is no longer one to collect.
void PaidLevelsCollected(Fixture& f, protocol::session_state& kept) {
  if (f.Answered() > 0) kept.clear_achievements_to_collect();
}

// ---------------------------------------------------------------- the club league

// The player is a member of the sample's first club, and last week's league prize waits.
void ALeaguePrizeWaits(Fixture& f) {
  f.traffic.clubs[0].members.push_back({f.session_.user_id(), 1, "Sample", "GB", 6000, 12});
  f.session_.set_club_id(f.traffic.clubs[0].id);
  f.session_.set_user_level(12);
  Fixture::JoinAbTest(f.session_, "clubs", "A");
}
bool InTheClub() {
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  return clubs != nullptr && clubs->UserIsInAClub();
}
// Once the server's messages name the prize, as the my-club tab does when it opens.
void ClaimTheLeaguePrize(Fixture& f) {
  ASSERT_TRUE(f.RunUntil([] { return CorvellClubManager::Get()->HasPrizeToClaim(); }, 1200));
  CorvellClubManager::Get()->TryClaimPrizes();
}

// ---------------------------------------------------------------- the lucky shot

// The free shot is due; the server judges each kick a hit on the centre.
void FreeLuckyShotDue(Fixture& f) {
  f.session_.set_user_level(5);
  *f.session_.mutable_lucky_shot_status() = f.lucky_.Status();
  f.lucky_.judgedCircle = 0;
}
bool LuckyShotRead() {
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  return lucky != nullptr && lucky->hasDataFromServer;
}
// The server keeps the free shot spent.
void LuckyShotKept(Fixture& f, protocol::session_state& kept) { *kept.mutable_lucky_shot_status() = f.lucky_.Status(); }

// A finger from just below the ball to `end`, over a fifth of a second.
void SwipeTo(Fixture& f, engine::Vector2 end) {
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  const engine::Vector3 ball = engine::Camera::main()->WorldToScreenPoint(data.ballPhysics->transform()->position());
  // In the lower part of the screen, where a shot may start.
  const engine::Vector2 from{ball.x, std::min(ball.y - 40, static_cast<float>(engine::Screen::height()) * 0.15f)};
  engine::Input::InjectTouchBegin(0, from);
  for (int32_t i = 1; i <= 12; ++i) {
    f.RunSeconds(Fixture::kFrame);
    const engine::Vector2 at = from + (end - from) * (static_cast<float>(i) / 12);
    if (i < 12)
      engine::Input::InjectTouchMove(0, at);
    else
      engine::Input::InjectTouchEnd(0, at);
  }
  f.RunSeconds(Fixture::kFrame);
}

// The free shot from the main page's button, kicked at the paper.
void KickTheFreeShot(Fixture& f) {
  constexpr const char* kOffer = "Interface/Canvas/UIRoot/Dynamic/UICareerUnlockedPopup";
  constexpr const char* kIngame = "Interface/Canvas/UIRoot/Pages/LuckyShotIngame";
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(f.RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  PageDriver driver(f.harness());
  // The due free shot is offered once the main page idles; the player takes the button instead.
  ASSERT_TRUE(driver.StepUntilShown(kOffer, 600)) << driver.lastError();
  ASSERT_TRUE(driver.Tap(std::string(kOffer) + "/QuitButton")) << driver.lastError();
  ASSERT_TRUE(f.RunUntil(
      [] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 300));
  LuckyShotManager* lucky = LuckyShotManager::Instance();
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(lucky->ChallengeOnGoing);
  // A first visit's wind lesson stands over the page until tapped.
  if (driver.StepUntilShown(std::string(kIngame) + "/Tutorial", 300)) {
    ASSERT_TRUE(driver.SetPage(kIngame)) << driver.lastError();
    f.RunSeconds(2.5);
    ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
    f.RunSeconds(2 * Fixture::kFrame);
    driver.ClearPage();
  }
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  f.RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(f.RunUntil([&data] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 600));
  f.RunSeconds(1.0);  // the wind display flies home

  const engine::Vector3 paper = engine::Camera::main()->WorldToScreenPoint(lucky->TargetPosition());
  // The in-match countdown may hold the first swipes.
  for (int32_t attempt = 0; attempt < 8 && !data.ballPhysics->physicsEnabled; ++attempt) {
    SwipeTo(f, engine::Vector2{paper.x, paper.y});
    if (::testing::Test::HasFatalFailure()) return;
    f.RunUntil([&data] { return data.ballPhysics->physicsEnabled; }, 60);
  }
  ASSERT_TRUE(data.ballPhysics->physicsEnabled) << "the ball never flew";
}

// ---------------------------------------------------------------- the table

const Kind kKinds[] = {
    {"WheelSpin", req::SpinRequest, 10.0, "wheel", 6, &FreeSpinDue, &Always, &SpinTheWheel},
    {"WheelTimedBag", req::SpinRequest, 10.0, "wheel", 6, &FreeSpinDueForABag, &Always, &SpinTheWheel, nullptr, 0,
     &OpenTheWonBag},
    {"GiftBag", req::BagRequest, 10.0, "bag", 6, &GiftBag, &Always, &OpenAGiftBag, nullptr, 0, &TurnTheCards},
    {"SlotBag", req::OpenTimedBagForSlotRequest, 10.0, "timed_bag", 6, &TwoReadySlotBags, &SlotsRead,
     &OpenTheFirstSlotBag, &BagsInSlots, 1, &TurnTheCards},
    {"MissionClaim", req::ClaimMissionRequest, 10.0, "mission", 4, &MissionsToClaim, &MissionsRead,
     &ClaimTheCompletedMission},
    {"BigPrizeClaim", req::ClaimMissionRequest, 10.0, "mission", 4, &MissionsToClaim, &MissionsRead, &ClaimTheBigPrize},
    {"SeasonClaim", req::SeasonPassPrizeRequest, 10.0, "season", 12, &SeasonRunning, &SeasonActive,
     &ClaimTheFirstFreePrize},
    {"BallUpgrade", req::PurchaseOtherRequest, 20.0, "upgrade", 8, &CardsForLevelTwo, &UpgradesRead, &UpgradeTheBall,
     &BallLevel, 2},
    {"StatUpgrade", req::PurchaseOtherRequest, 20.0, "upgrade", 8, &CardsForLevelTwo, &UpgradesRead, &UpgradeThePower,
     &PowerLevel, 2},
    {"CareerRankClaim", req::CareerRewardTrackPrizeRequest, 10.0, "career_rank", 4, &CareerStarted, &CareerRead,
     &ClaimTheFirstCareerRank},
    // The claim has no time-out of its own; the answer is held as long as the others'.
    {"TrickshotsClaim", req::StreetsoccerRewardTrackPrizeRequest, 10.0, "trickshots", 5, &TrickshotsRunning, &Always,
     &ClaimTheFirstTrickshotsRank},
    // Nor has an achievement's collection: its answer too is held as long as the others'.
    {"AchievementReward", req::AchievementRewardRequest, 10.0, "achievement", 4, &AchievementLevelToCollect,
     &AchievementsRead, &CollectTheAchievementLevel, &AchievementLevelsToCollect, 0, nullptr, &PaidLevelsCollected},
    // Nor has the league claim; the server keeps a claimed prize claimed.
    {"ClubLeaguePrize", req::ClubLeaguesClaimRequest, 10.0, "club_league", 12, &ALeaguePrizeWaits, &InTheClub,
     &ClaimTheLeaguePrize},
    // The video card's reward answer pays the card; the client waits for it as for any advert reward.
    {"BagAdvertCard", req::VideoAdsEndRequest, 20.0, "advert_card", 6, &SlotBagsWithAnAdvertCard, &SlotsRead,
     &WatchTheBagsAdvertCard, &AdvertCardsHeld, 1, nullptr, &PaidAdvertCardKept},
    // A kick's circle is paid by its result's answer alone; the kick's page
    // goes on without it.
    {"LuckyShotKick", req::MinigameResult, 10.0, "lucky_shot", 5, &FreeLuckyShotDue, &LuckyShotRead, &KickTheFreeShot,
     nullptr, 0, nullptr, &LuckyShotKept},
};

TEST_P(GrantPathKindsJourneyTest, EachPrizeIsGrantedOnceWheneverItsAnswerComes) {
  const auto& [kind, when] = GetParam();
  pays_ = kind.pays;
  hold_ = when == When::AfterTimeOut || when == When::RestartBeforeAnswer;
  twice_ = when == When::Twice;
  ASSERT_TRUE(Start()) << kind.name;
  const uint64_t coinsBefore = Coins();
  const uint64_t cashBefore = Cash();
  kind.start(*this);
  if (HasFatalFailure()) return;

  if (hold_) {
    ASSERT_TRUE(RunUntil([this] { return Held() > 0; })) << kind.name;
    RunSeconds(kind.clientTimeoutSeconds + 1.0);
    // The client gave up waiting; nothing is paid yet.
    EXPECT_EQ(Coins(), asked_ ? asked_->first : coinsBefore) << kind.name;
    EXPECT_EQ(Cash(), asked_ ? asked_->second : cashBefore) << kind.name;
    EXPECT_EQ(granted_, 0) << kind.name;
    if (when == When::RestartBeforeAnswer) {
      // The answer dies with the run that asked; the server has paid. The
      // next run signs in with the server's holdings and pays nothing again.
      DropHeld();
      Restart();
      granted_ = 0;
      ASSERT_TRUE(Start()) << kind.name;
      RunSeconds(3.0);
      EXPECT_EQ(granted_, 0) << kind.name;
      EXPECT_EQ(Coins(), static_cast<uint64_t>(wallet_.Coins())) << kind.name;
      EXPECT_EQ(Cash(), static_cast<uint64_t>(wallet_.Cash())) << kind.name;
      if (kind.held != nullptr) { EXPECT_EQ(kind.held(), kind.heldAtEnd) << kind.name; }
      return;
    }
    DeliverHeld();
  }
  ASSERT_TRUE(RunUntil([this] { return granted_ > 0; })) << kind.name;
  RunSeconds(3.0);  // room for a second answer to land and the page to show the prize
  // A page given up on offers only its way out (the bar shows the prize).
  if (kind.then != nullptr && when != When::AfterTimeOut) {
    kind.then(*this);
    if (HasFatalFailure()) return;
    RunSeconds(1.0);
  }

  EXPECT_EQ(granted_, 1) << kind.name;
  EXPECT_EQ(Coins(), static_cast<uint64_t>(wallet_.Coins())) << kind.name;
  EXPECT_EQ(Cash(), static_cast<uint64_t>(wallet_.Cash())) << kind.name;
  EXPECT_TRUE(Coins() != coinsBefore || Cash() != cashBefore) << kind.name;
  if (kind.held != nullptr) { EXPECT_EQ(kind.held(), kind.heldAtEnd) << kind.name; }
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Kind, When>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrantPathKindsJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice,
                                                              When::RestartBeforeAnswer)),
                         RowName);

}  // namespace grant_path_kinds_journey_test
