#include "app/Explorer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessPlayer.h"
#include "app/InputsOff.h"
#include "app/ShotAim.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/ZeviveDoVari.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "economy/piggy/UIShopPiggyBankSection.h"
#include "economy/shop/UIShopPurchaseItem.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/GameplayTypes.h"
#include "match/striker/PlayerInputs.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "lobby/UIHubPage.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/UILuckyShotIngame.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/LocalPersistenceService.h"
#include "persistence/PersistenceService.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraPom.h"
#include "promotions/UIPOMSection.h"
#include "engine/PlayerPrefs.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "platform/DesktopPurchasePlugin.h"
#include "platform/NativeAlert.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/BackButtonManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(freekick::app::Explorer, engine::Component);

namespace freekick::app {

namespace {

// The first finger: the match's kick and dive inputs start only on it, as a player's swipe does.
constexpr int32_t kFinger = 0;
constexpr size_t kLastSteps = 12;
// Seconds after a back key before its effect is judged.
constexpr double kBackVerdictSeconds = 2.0;
// A screen without a button out gets its back key tried this soon.
constexpr double kTryBackAfterSeconds = 3.0;
constexpr double kWatchEverySeconds = 0.25;
// A frame this long is logged.
constexpr double kLongFrameSeconds = 5.0;
// In the persistent folder, while the game is paused.
constexpr const char* kPauseJournal = "explore-pause.json";
// In the persistent folder: a name a line, each page or popup as the run first opens it.
constexpr const char* kReachFile = "explore-reach.txt";
// The sign-in that settles the store's owed purchases before the balances are read comes once.
constexpr int32_t kSettleSignIns = 1;

engine::Ref<Explorer>& Slot() {
  static engine::Ref<Explorer> explorer;
  return explorer;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Buttons that take the player out of what is showing, by the names the interface gives them.
bool LeadsOut(const engine::GameObject& go) {
  const std::string name = Lower(go.name());
  // The footer's main button goes home from any page that has the footer.
  for (const char* word : {"back", "close", "home", "btnmain", "exit", "cancel", "continue", "skip", "pause", "quit", "leave",
                           "done", "later", "collect"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return name == "ok" || (name.rfind("ok", 0) == 0 && !std::isalpha(static_cast<unsigned char>(name[2])));
}

// Buttons never pressed: they end the account or the run, or belong to the developers' panel.
bool OffLimits(const engine::GameObject& go) {
  for (const engine::Transform* at = go.transform(); at != nullptr; at = at->parent()) {
    const std::string name = Lower(at->gameObject()->name());
    for (const char* word : {"delete", "logout", "log_out", "signout", "sign_out", "cheat", "debug"}) {
      if (name.find(word) != std::string::npos) return true;
    }
  }
  return false;
}

std::string PathOf(const engine::GameObject& go) {
  const engine::Transform* parent = go.transform()->parent();
  return parent != nullptr ? parent->gameObject()->name() + "/" + go.name() : go.name();
}

bool InMatch() {
  const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return gm != nullptr && gm->IsGameStarted();
}

// In a match, why a swipe may not be taken: a stuck kick names its cause.
std::string MatchInputsNote() {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  if (gm == nullptr || !gm->IsGameStarted()) return {};
  const auto& inputs = gm->GetStateData().playerInputs;
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const auto hits = engine::ui::EventSystem::RaycastAll(engine::Vector2{w * 0.5f, h * 0.2f});
  return fmt::format("; the match: player state {}, kick inputs {}{}, swipes {}, a shot's start on {}",
                     static_cast<int32_t>(gm->GetPlayerState()), inputs && inputs->inputsEnabled ? "on" : "off",
                     inputs && inputs->isTouchingUI ? " (touching the interface)" : "",
                     services.IsUiBlockingSwipes() ? "blocked by the interface" : "open",
                     hits.empty() ? std::string("the field") : hits.front().gameObject->name());
}

// A mini-game's page stands on its manager's state: the stuck message names it.
std::string MiniGameNote() {
  const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  const char* match = gm == nullptr ? "absent" : gm->IsGameStarted() ? "started" : "not started";
  if (const LuckyShotManager* lucky = LuckyShotManager::Instance()) {
    const UILuckyShotIngame* page = UILuckyShotIngame::Instance();
    if (lucky->ChallengeOnGoing || (page != nullptr && page->gameObject()->activeInHierarchy()))
      return fmt::format("; the lucky shot: challenge {}, shot {}, the match {}", lucky->ChallengeOnGoing ? "on" : "off",
                         lucky->ShotOnGoing ? "on" : "off", match);
  }
  if (const TrickshotsManager* tricks = TrickshotsManager::Instance(); tricks != nullptr && tricks->ChallengeOnGoing)
    return fmt::format("; the trickshots: challenge on, the match {}", match);
  return {};
}

bool Negative(uint64_t balance) { return balance > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()); }

std::string ProductName(int32_t id) {
  const char* kind = PlayerData::ProductIsSpecialEventTicket(id) || PlayerData::ProductIsTrickshotTicket(id) ? "ticket"
                     : PlayerData::ProductIsBag(id)                                                       ? "bag"
                                                                                                          : "item";
  return fmt::format("product {} (a {})", id, kind);
}

// What the player holds beside the wallet, by the names a failure gives them:
// the products and bags, the spins and lucky shots, and each ball's and stat's
// level and cards, which their keepers hold apart from the products.
std::map<std::string, int64_t> Holdings() {
  std::map<std::string, int64_t> counts;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return counts;
  for (const auto* table : {&player->productsOwned, &player->bagsOwned})
    for (const auto& [id, product] : *table) counts[ProductName(id)] = GrantApplier::ProductQuantity(*player, id);
  counts["daily spins"] = player->GetDailySpinLeft();
  counts["premium lucky shots"] = player->GetPremiumLuckyShotOwned();
  if (BallsManager* balls = BallsManager::Get()) {
    for (const BallObj* ball : balls->GetBallList()) {
      // A ball never held and without cards is every player's; naming it would only lengthen the list.
      if (ball == nullptr || (ball->level == 0 && ball->Quantity == 0)) continue;
      counts[fmt::format("ball {}'s level", ball->ID)] = ball->level;
      counts[fmt::format("ball {}'s cards", ball->ID)] = ball->Quantity;
    }
  }
  for (const auto& skill : Rerora::SkillsManager::Instance().GetAllSkills()) {
    if (!skill) continue;
    counts[fmt::format("stat {}'s level", skill->ID)] = skill->Level;
    counts[fmt::format("stat {}'s cards", skill->ID)] = skill->Quantity;
  }
  return counts;
}

// A string table's key is lower case words joined by underscores.
bool KeyShaped(const std::string& text) {
  if (text.empty() || !std::islower(static_cast<unsigned char>(text.front()))) return false;
  bool underscore = false;
  char last = 0;
  for (const char c : text) {
    const bool word = std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    if (!word && c != '_') return false;
    if (c == '_' && last == '_') return false;
    underscore = underscore || c == '_';
    last = c;
  }
  return underscore && last != '_';
}

// Why a text on screen is a key rather than its text, or nothing.
std::optional<std::string> RawKey(const std::string& text, bool tableKeys, bool keyShapes) {
  std::string localized;
  const LocalizationManager* texts = LocalizationManager::Instance();
  if (tableKeys && texts != nullptr && texts->TryGetLocaleString(text, localized) && localized != text)
    return "a key of the string table";
  if (keyShapes && KeyShaped(text)) return "of a key's shape";
  return std::nullopt;
}

// A label showing what its own key translates to shows its text, even when
// that text reads as another key ("menu_loading" is "loading").
bool OwnKeysText(const engine::ui::Text& text) {
  const auto* label = dynamic_cast<const LocalizedText*>(&text);
  const LocalizationManager* texts = LocalizationManager::Instance();
  std::string own;
  return label != nullptr && texts != nullptr && !label->localizationId.empty() &&
         label->localizationId != text.text() && texts->TryGetLocaleString(label->localizationId, own) &&
         own == text.text();
}

// Loops the audio manager plays for a page, by the clip's name, and the page
// they belong to. A page's or panel's own source stops as its object hides;
// the manager's sources stay on, and only the page stops them.
constexpr std::pair<const char*, const char*> kPageLoops[] = {
    {"hurry_up", "IngamePage"},
    {"menu_slot_opponent", "MatchMakingPage"},
    {"menu_money_out", "MatchMakingPage"},
};

// The page a looping sound belongs to when that page is no longer shown, or "".
std::string GoneOwnerOf(const engine::AudioSource& source) {
  const std::string clip = source.clip() != nullptr ? source.clip()->name() : std::string();
  for (const auto& [name, page] : kPageLoops)
    if (clip.find(name) != std::string::npos && UIManager::ActivePageName() != page) return page;
  return {};
}

// The season points the client counts, while its season runs with ranks left
// to climb (past the last rank it counts no more, though the server does).
std::optional<int64_t> SeasonPoints() {
  const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  if (season == nullptr || season->State != RYSeasonPass::SeasonManager::SeasonState::ACTIVE ||
      season->waitingForStatusUpdate || season->SeasonCompleted())
    return std::nullopt;
  return season->ActualProgressionData.points;
}

// The trickshots track's points the client holds, once a status of the track
// has come: before one it holds no count of the player's, only its default.
std::optional<int64_t> TrackPoints(bool) {
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  if (tricks == nullptr || !tricks->RewardProgressionHandler().claimedPrizes) return std::nullopt;
  return tricks->RewardProgressionHandler().GetTotalPoints();
}

// The client asks for the track only as the mode is entered.
Explorer::Asking AskTrack() {
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  if (tricks == nullptr) return {};
  auto heard = std::make_shared<bool>(false);
  const engine::EventToken token =
      tricks->RewardProgressionHandler().OnTricksRanksStatusChanged.Subscribe([heard] { *heard = true; });
  tricks->ServerHandler().GetRewardTrackStatus();
  return {[heard] { return *heard; },
          [held = engine::Ref<TrickshotsManager>(tricks), token] {
            if (TrickshotsManager* t = held.get()) t->RewardProgressionHandler().OnTricksRanksStatusChanged.Unsubscribe(token);
          }};
}

// The trickshots free entry, 1 ready and 0 spent, as the server last told it
// (a schedule, a run's answer): the client's own countdown after spending it
// holds no count of the server's, nor does a client without a schedule. Each
// session state carries the schedule, so the closing sign-in's is its status.
std::optional<int64_t> FreeEntry(bool) {
  const TrickshotsManager* tricks = TrickshotsManager::Instance();
  if (tricks == nullptr || !tricks->hasDataFromServer || !tricks->freeEntryFromServer) return std::nullopt;
  return tricks->IsFreeTicketAvailable() ? 1 : 0;
}

// The lucky shot's circles won, once a status of it has come: before one the
// client holds none of the server's.
std::optional<int64_t> LuckyShotCirclesWon(bool) {
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  if (lucky == nullptr || !lucky->hasDataFromServer) return std::nullopt;
  return std::count(lucky->alreadyWonItems.begin(), lucky->alreadyWonItems.end(), 1);
}

// The client asks for the lucky shot's status when its free shot's wait ends,
// and after a free kick. A request lost with its connection is answered by the
// next session state's status, which is taken without the status event.
Explorer::Asking AskLuckyShot() {
  LuckyShotManager* lucky = LuckyShotManager::Instance();
  if (lucky == nullptr) return {};
  auto heard = std::make_shared<bool>(false);
  const engine::EventToken token = lucky->OnStatusUpdate.Subscribe([heard] { *heard = true; });
  const engine::Ref<LuckyShotManager> held(lucky);
  const float takenBefore = lucky->timeWhenReceivedData;
  lucky->RequestUpdate();
  return {[heard, held, takenBefore] {
            const LuckyShotManager* l = held.get();
            return *heard || (l != nullptr && l->hasDataFromServer && l->timeWhenReceivedData != takenBefore);
          },
          [held, token] {
            if (LuckyShotManager* l = held.get()) l->OnStatusUpdate.Unsubscribe(token);
          }};
}

// The special event's lives: a count of the run only while the event is
// played; after the closing sign-in, whatever its status then says.
std::optional<int64_t> EventLives(bool after) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(true) : nullptr;
  if (active == nullptr || !active->currentProgress || (!after && !active->IsPlaying())) return std::nullopt;
  return active->currentProgress->lifesRemaining;
}

// The client asks for the event's status at a level-up or an entry; a status
// comes as an update of the active event, or as a new one.
Explorer::Asking AskEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  if (events == nullptr || connection == nullptr) return {};
  auto heard = std::make_shared<bool>(false);
  const engine::EventToken token = events->OnSpecialEventUpdate.Subscribe([heard] { *heard = true; });
  const engine::Ref<SpecialEventsManager> held(events);
  const std::weak_ptr<ActiveEventState> before = events->GetActiveEvent(true);
  connection->SpecialEventStatusRequest();
  return {[heard, held, before] {
            if (*heard) return true;
            SpecialEventsManager* e = held.get();
            const std::shared_ptr<ActiveEventState> now = e != nullptr ? e->GetActiveEvent(true) : nullptr;
            return now != nullptr && now != before.lock();
          },
          [held, token] {
            if (SpecialEventsManager* e = held.get()) e->OnSpecialEventUpdate.Unsubscribe(token);
          }};
}

}  // namespace

// Filled by the log's sink, which any thread may call.
struct Explorer::ErrorBox {
  std::mutex mutex;
  std::optional<std::string> first;
};

namespace {
constexpr const char* kChecks[] = {"counts", "table-keys", "key-shapes", "loops", "silent-controls"};
constexpr const char* kDisturbances[] = {"store-refusals", "store-holds",      "consume-fails",
                                         "pause-resume",   "connection-drops", "buy-twice",
                                         "social-sign-in"};
// Purchases bought again in their session at most, each after its first.
constexpr size_t kBoughtAgain = 3;
// Screens whose pages keep much of the session they were opened in: the
// connection drops under each the first time it shows, and a new session
// signs in while it stays. Elsewhere it drops now and then.
constexpr const char* kDropUnder[] = {"ShopPopup",   "ShopScrollerPage", "CustomizePage", "HubPage",
                                      "BallsPanel",  "SkillsPanel",      "UIInfoBalls",   "SpecialEventProgressPage",
                                      "KnockoutCupProgressPage", "WCLProgressPage", "SpecialEventEnterPopup"};
}  // namespace

const std::vector<std::string>& Explorer::Switches() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all(std::begin(kChecks), std::end(kChecks));
    all.insert(all.end(), std::begin(kDisturbances), std::end(kDisturbances));
    return all;
  }();
  return names;
}

const std::vector<std::string>& Explorer::OutsideSwitches() {
  static const std::vector<std::string> names = {
      "answers-twice", "prizes-twice",         "signed-in-elsewhere", "banned",       "newer-configuration",
      "piggy-fills",   "deals-twice",          "pushes-twice",        "configurations-again", "knockout-cup",
      "career-prizes", "week-over",            "country-competition", "season-badge",         "pom-prize",
      "cup-prizes",    "kill-restart",
      "kill-paused"};
  return names;
}

Explorer* Explorer::Create(uint32_t seed, double seconds, const std::set<std::string>& off) {
  engine::GameObject* go = engine::GameObject::Create("Explorer");
  engine::SceneManager::DontDestroyOnLoad(go);
  Explorer* explorer = go->AddComponent<Explorer>();
  explorer->rng_.seed(seed);
  explorer->seed_ = seed;
  explorer->seconds_ = seconds;
  // Drawn apart from the steps, so that a switch kept off leaves the run's steps as they were.
  std::mt19937 draw(seed ^ 0x9e3779b9u);
  explorer->disturbRng_.seed(draw());
  for (const char* check : kChecks) explorer->on_.insert(check);
  for (const char* disturbance : kDisturbances)
    if (draw() % 2 == 0) explorer->on_.insert(disturbance);
  for (const std::string& name : off) explorer->on_.erase(name);
  std::string switches;
  for (const std::string& name : Switches())
    switches += fmt::format("{}{} {}", switches.empty() ? "" : ", ", name, explorer->On(name) ? "on" : "off");
  explorer->Step(fmt::format("seed {}, {} s once the first session is over; {}", seed, seconds, switches));
  explorer->ReadPauseJournal();
  explorer->ReadReach();
  return explorer;
}

void Explorer::Switch(const std::string& name, bool on) {
  if (on) {
    on_.insert(name);
  } else {
    on_.erase(name);
  }
}

Explorer* Explorer::Instance() { return Slot().get(); }

int32_t Explorer::Verdict(int32_t exitCode) {
  const Explorer* explorer = Instance();
  if (explorer == nullptr || explorer->phase_ == Phase::Done) return exitCode;
  engine::Debug::LogError(fmt::format("{}the run stopped before the explorer was done, after {} steps", kPrefix,
                                      explorer->steps_));
  return exitCode != 0 ? exitCode : 1;
}

void Explorer::Awake() {
  Slot() = this;
  errors_ = std::make_shared<ErrorBox>();
  startedAt_ = phaseAt_ = Now();
  // Every line still goes where it went; errors are noted on the way.
  std::shared_ptr<engine::Debug::Sink> previous = std::make_shared<engine::Debug::Sink>();
  *previous = engine::Debug::SetSink([previous, errors = errors_](engine::LogLevel level, const std::string& message) {
    if (*previous) {
      (*previous)(level, message);
    } else {
      std::fprintf(stderr, "[%s] %s\n", engine::ToString(level), message.c_str());
    }
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return;
    // The analytics library tags a batch it sends again later as an error; the collector's
    // failure is the outside world's, and the batch is not lost.
    if (message.starts_with("analytics: [ERROR] Error transmitting events")) return;
    std::lock_guard lock(errors->mutex);
    if (!errors->first) errors->first = std::string(engine::ToString(level)) + ": " + message;
  });
  previousSink_ = *previous;
  sinkInstalled_ = true;
}

void Explorer::OnDestroy() {
  if (tapHeld_) engine::Input::InjectTouchEnd(kFinger);
  if (ServerConnection* connection = connection_.get(); connection != nullptr && sessionToken_ != 0)
    connection->OnSessionOpened.Unsubscribe(sessionToken_);
  if (ServerConnection* connection = connection_.get(); connection != nullptr && disconnectToken_ != 0)
    connection->OnDisconnectHandled.Unsubscribe(disconnectToken_);
  for (AskedCount& count : asked_)
    if (count.asking.stop) count.asking.stop();
  if (sinkInstalled_) engine::Debug::SetSink(previousSink_);
  if (Slot().get() == this) Slot().Reset();
}

double Explorer::Now() const { return engine::Time::unscaledTime(); }

float Explorer::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

void Explorer::Step(const std::string& what) {
  ++steps_;
  const std::string line = fmt::format("step {}: {}", steps_, what);
  engine::Debug::Log(kPrefix + line);
  lastSteps_.push_back(line);
  if (lastSteps_.size() > kLastSteps) lastSteps_.pop_front();
}

std::string Explorer::Screen() {
  std::string screen = UIManager::ActivePageName();
  if (screen.empty()) screen = "(no page)";
  if (UIManager* pages = UIManager::Instance()) {
    for (const auto& popup : pages->PopupStack())
      if (popup) screen += " > " + popup->gameObject()->name();
  }
  if (UIRoot::Instance() != nullptr && UIRoot::IsPanelActive())
    if (UIPanel* panel = UIRoot::GetFrontPanel(false)) screen += " > " + panel->gameObject()->name();
  if (const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    for (UIDynamic::UIElement* element : dynamic->ElementStack())
      if (element != nullptr && element->IsShown() && element->gameObject()->activeInHierarchy())
        screen += " > " + element->gameObject()->name();
  }
  return screen;
}

namespace {

std::shared_ptr<platform::DesktopPurchasePlugin> DesktopStore() {
  return std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
}

// The engine's own preference file, as the journal names it; and the digest of its form.
constexpr const char* kEnginePreferences = "engine preferences";
std::string DigestOf(const std::string& text) {
  return platform::Crypto::ToHex(platform::Crypto::Sha1(platform::Crypto::AsBytes(text)));
}

// Answers every purchase the store's dialog holds, each as it was planned when it was scripted.
void AnswerHeld(platform::DesktopPurchasePlugin& store, std::deque<std::pair<bool, bool>>& planned) {
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  while (store.HeldCount() > 0) {
    const auto [paid, consumeFails] = planned.empty() ? std::pair{true, false} : planned.front();
    if (!planned.empty()) planned.pop_front();
    if (!store.AnswerHeld({paid ? Outcome::Paid : Outcome::Cancelled, {}, consumeFails})) break;
  }
}

// Paid purchases the server has not confirmed yet: held unconsumed by the store, or
// consumed and still waiting in the purchase flow for the consume's answer, which books them.
size_t OwedPurchases() {
  const auto store = DesktopStore();
  const size_t held = store != nullptr ? store->OwnedCount() : 0;
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return std::max(held, purchases != nullptr ? purchases->UnsettledPurchases() : size_t{0});
}

// The products of purchases by token, for a failure to name.
std::string OwedNames(const std::map<std::string, std::string>& owed) {
  std::string names;
  for (const auto& [token, product] : owed) names += (names.empty() ? "" : ", ") + product;
  return names.empty() ? "none" : names;
}

}  // namespace

void Explorer::Update() {
  if (phase_ == Phase::Done) return;
  if (!connection_) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection_ = connection;
      sessionToken_ = connection->OnSessionOpened.Subscribe([this] { ++sessionsOpened_; });
      disconnectToken_ = connection->OnDisconnectHandled.Subscribe([this](protocol::disconnect::reason_enum reason) {
        const bool ban = reason == protocol::disconnect::Banned;
        // The server's moment may fall in the first session's tail: the explorer answers it there too.
        // A second one while the first is answered starts the answer again.
        if ((phase_ != Phase::Exploring && phase_ != Phase::FirstSession) ||
            (!ban && reason != protocol::disconnect::LoginElsewhere && reason != protocol::disconnect::ReloginElsewhere))
          return;
        const bool again = forced_ != Forced::None;
        forced_ = Forced::Notice;
        forcedByBan_ = ban;
        // What stood on screen as the session closed: what the removal had to take away.
        upBeforeForced_ = screenBefore_;
        forcedAt_ = Now();
        if (!again) sessionsBeforeForced_ = sessionsOpened_;
        if (HeadlessPlayer* player = HeadlessPlayer::Instance(); player != nullptr && phase_ == Phase::FirstSession)
          player->SetEnabled(false);
        if (swipe_) {
          engine::Input::InjectTouchEnd(kFinger, swipe_->to);
          swipe_.reset();
        }
        Step(fmt::format("the server closes the session ({}) on {}: every panel must go", 
                         ban ? "a ban" : "the account signed in elsewhere", Screen()));
      });
    }
  }
  if (tapHeld_) {
    engine::Input::InjectTouchEnd(kFinger);
    tapHeld_ = false;
  }
  if (swipe_) AdvanceSwipe();
  if (!WatchFrameGap()) return;
  Watch();
  if (forced_ == Forced::None) screenBefore_ = Screen();
  if (phase_ == Phase::Done) return;
  const double now = Now();
  switch (phase_) {
    case Phase::FirstSession: {
      if (forced_ != Forced::None) {
        AnswerForcedRemoval();
        return;
      }
      const ServerConnection* connection = connection_.get();
      if (connection != nullptr && connection->SessionStateArrived() && HeadlessPlayer::LobbyHandedBack() &&
          UIManager::ActivePageName() == "MainPage") {
        BeginExploring();
      } else if (now - phaseAt_ > firstSessionLimit) {
        Fail(fmt::format("the first session did not hand the lobby back within {} s", firstSessionLimit));
      }
      return;
    }
    case Phase::Exploring:
      // The way back from a forced removal comes first: the run's time waits for it.
      if (forced_ != Forced::None) {
        AnswerForcedRemoval();
        return;
      }
      if (now - phaseAt_ >= seconds_) {
        phase_ = Phase::Settling;
        phaseAt_ = now;
        Step(fmt::format("time is up; {} s for late answers before the balances are compared", settleSeconds));
        return;
      }
      DisturbStore();
      // The page waits for its new session untouched.
      if (DisturbConnection() || phase_ == Phase::Done) return;
      // A game about to be backgrounded gets no touches.
      if (DisturbDevice() || phase_ == Phase::Done) return;
      if (On("silent-controls")) {
        silent_.WatchFrame(InputsOffReason().has_value(), platform::NativeAlert::Shown().has_value());
        if (silent_.Due(now) && !HearTap()) return;
        // A tap whose silence may count is heard out before the next step.
        if (silent_.Holding()) return;
      }
      if (!swipe_ && now >= nextStepAt_) {
        Act();
        nextStepAt_ = now + Uniform(0.4f, 1.6f);
      }
      return;
    case Phase::Settling: {
      if (now - phaseAt_ < settleSeconds) return;
      const PlayerData* player = PlayerData::Instance();
      ServerConnection* connection = connection_.get();
      if (player == nullptr || connection == nullptr) {
        Fail("no player or connection left to compare the balances with");
        return;
      }
      // A purchase still held in the store's dialog is answered before the balances are read.
      if (const auto store = DesktopStore(); store != nullptr && store->HeldCount() > 0) {
        AnswerHeld(*store, heldAnswers_);
        Step("the store's dialog answers the purchase it held");
        phaseAt_ = now;
        return;
      }
      // A paying request or a paid purchase still on its way may be counted by
      // the server before the closing sign-in reads it, and by the client only after.
      if (const size_t owed = connection->PayingAnswersOwed() + OwedPurchases();
          owed > 0 && now - phaseAt_ < settleSeconds + owedAnswersLimit) {
        if (!owedAnswersLogged_) {
          owedAnswersLogged_ = true;
          Step(fmt::format("{} paying request(s) or paid purchase(s) still wait for their answer before the balances "
                           "are read",
                           owed));
        }
        return;
      }
      owedAnswersLogged_ = false;
      // A paid purchase the store still holds is settled only by the validation
      // a new sign-in makes again, and the server may have counted it already:
      // read now, the client's balance would lack what the server's has. That
      // sign-in comes first, and the balances are read once nothing is owed.
      if (settlingSignIn_) {
        if (sessionsOpened_ <= sessionsBeforeSettling_) {
          if (now - settleSignInAt_ > closingSignInLimit)
            Fail(fmt::format("the sign-in that settles the owed purchases brought no session within {} s",
                             closingSignInLimit));
          return;
        }
        if (OwedPurchases() > 0 && now - settleSignInAt_ < owedPurchasesLimit) return;
        settlingSignIn_ = false;
        phaseAt_ = now;
        Step(OwedPurchases() == 0
                 ? "the owed purchases are settled; a quiet moment again before the balances are read"
                 : fmt::format("{} paid purchase(s) still owed after {} s", OwedPurchases(), owedPurchasesLimit));
        return;
      }
      if (const size_t owed = OwedPurchases(); owed > 0 && settleSignIns_ < kSettleSignIns) {
        ++settleSignIns_;
        settlingSignIn_ = true;
        sessionsBeforeSettling_ = sessionsOpened_;
        settleSignInAt_ = now;
        Step(fmt::format("{} paid purchase(s) still owed: signing in again to settle them before the balances are read",
                         owed));
        connection->LogoutFromServer();
        LeavePractice();
        return;
      }
      coinsBefore_ = player->userData.softCurrency;
      cashBefore_ = player->userData.hardCurrency;
      countsBefore_ = Holdings();
      seasonPointsBefore_ = SeasonPoints();
      asked_ = {AskedCount{"trickshots track points", &TrackPoints, &AskTrack, std::nullopt, -1, {}},
                AskedCount{"special event lives", &EventLives, &AskEvent, std::nullopt, -1, {}},
                AskedCount{"trickshots free entries ready", &FreeEntry, nullptr, std::nullopt, -1, {}},
                AskedCount{"lucky shot circles won", &LuckyShotCirclesWon, &AskLuckyShot, std::nullopt, -1, {}}};
      for (AskedCount& count : asked_) count.before = count.read(false);
      sessionsBeforeClosing_ = sessionsOpened_;
      phase_ = Phase::ClosingSignIn;
      phaseAt_ = now;
      Step(fmt::format("signing in again to read the server's balances (the client holds {} coins, {} cash)",
                       coinsBefore_, cashBefore_));
      connection->LogoutFromServer();
      LeavePractice();
      return;
    }
    case Phase::ClosingSignIn:
      if (sessionsOpened_ > sessionsBeforeClosing_) {
        CompareBalances();
      } else if (now - phaseAt_ > closingSignInLimit) {
        Fail(fmt::format("the closing sign-in brought no session within {} s", closingSignInLimit));
      }
      return;
    case Phase::OwedPurchases: {
      if (configurationAnnounced_ > 0) {
        // The closing sign-in's session names the newer version too: the client checks it again.
        if (now - phaseAt_ > configurationLimit)
          Fail(fmt::format("the newer configuration {} announced {:.0f} s ago was never taken: the client still uses {}",
                           configurationAnnounced_, now - configurationAnnouncedAt_,
                           ConfigurationManager::Instance() != nullptr
                               ? ConfigurationManager::Instance()->GetUsedConfigurationVersion()
                               : 0));
        return;
      }
      bool seasonDone = true;
      if (On("counts") && !CompareSeasonPoints(seasonDone)) return;
      if (!seasonDone) return;
      for (AskedCount& count : asked_) {
        bool askedDone = true;
        if (On("counts") && !CompareAsked(count, askedDone)) return;
        if (!askedDone) return;
      }
      if (OwedPurchases() == 0) {
        FinishRun();
      } else if (now - phaseAt_ > owedPurchasesLimit) {
        std::map<std::string, std::string> stillOwed;
        if (const auto store = DesktopStore())
          for (const auto& [token, product] : store->OwnedProducts())
            if (owedAtKill_.contains(token)) stillOwed[token] = product;
        if (!stillOwed.empty()) {
          Fail(fmt::format("a purchase paid before the kill is still owed after the restart: {}", OwedNames(stillOwed)));
          return;
        }
        // A validation the server dropped never reached its wallet either.
        Step(fmt::format("the store still holds {} paid purchase(s) after {} s", OwedPurchases(), owedPurchasesLimit));
        FinishRun();
      }
      return;
    }
    case Phase::Done:
      return;
  }
}

void Explorer::LeavePractice() {
  // A practice keeps playing offline and signs in again only once left: leave it, as a player would.
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->IsInPracticeGameplay()) {
    Step("leaving the practice, which signs in again only once it is over");
    game->OnAbortMatch("quit");
  }
}

bool Explorer::WatchFrameGap() {
  const double now = Now(), gap = lastUpdateAt_ >= 0 ? now - lastUpdateAt_ : 0;
  lastUpdateAt_ = now;
  if (gap < kLongFrameSeconds) return true;
  if (gap > LongestWaitSeconds()) {
    Fail(fmt::format("the screen froze: a frame took {:.0f} s", gap));
    return false;
  }
  // A frozen screen is not a page without a way out, nor a wait: its time is not theirs.
  if (noWayOutSince_ >= 0) noWayOutSince_ += gap;
  if (inputsOffSince_ >= 0) inputsOffSince_ += gap;
  Step(fmt::format("a frame took {:.0f} s, on {}", gap, Screen()));
  return true;
}

void Explorer::BeginExploring() {
  if (HeadlessPlayer* player = HeadlessPlayer::Instance()) player->SetEnabled(false);
  phase_ = Phase::Exploring;
  phaseAt_ = nextStepAt_ = Now();
  Step(fmt::format("the first session is over after {:.0f} s, on {}; exploring", Now() - startedAt_, Screen()));
}

void Explorer::Watch() {
  std::optional<std::string> error;
  {
    std::lock_guard lock(errors_->mutex);
    error.swap(errors_->first);
  }
  // Outside the lock: the report is itself logged through the sink.
  if (error) {
    Fail("logged " + *error);
    return;
  }
  const double now = Now();
  const std::optional<std::string> off = InputsOffReason();
  // The closing sign-in and the owed purchases' validation turn them off on purpose; their own limits hold them.
  if (off && phase_ != Phase::ClosingSignIn && phase_ != Phase::OwedPurchases && !settlingSignIn_) {
    if (inputsOffSince_ < 0) inputsOffSince_ = now;
    if (now - inputsOffSince_ > LongestWaitSeconds()) {
      Fail(fmt::format("the inputs stayed off for more than {:.0f} s", LongestWaitSeconds()));
      return;
    }
  } else {
    inputsOffSince_ = -1;
  }
  if (const PlayerData* player = PlayerData::Instance()) {
    const uint64_t coins = player->userData.softCurrency, cash = player->userData.hardCurrency;
    if (Negative(coins) || Negative(cash)) {
      Fail(fmt::format("a balance went negative: {} coins, {} cash", static_cast<int64_t>(coins),
                       static_cast<int64_t>(cash)));
      return;
    }
  }
  if (phase_ != Phase::FirstSession) WatchConfiguration();
  // Whatever the run shows counts for its reach, the first session's pages among it; every frame,
  // since a page or popup may come and go between two steps.
  const std::string screen = Screen();
  for (size_t from = 0;;) {
    const size_t to = screen.find(" > ", from);
    Visited(screen.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 3;
  }
  if (now < nextWatchAt_) return;
  nextWatchAt_ = now + kWatchEverySeconds;
  if (phase_ != Phase::Exploring) return;
  WatchWayOut();
  if (phase_ == Phase::Done) return;
  if (On("silent-controls")) {
    silent_.Idle(screen, now);
    silent_.Glance(screen);
  }
  if (On("table-keys") || On("key-shapes")) WatchTexts();
  if (phase_ == Phase::Done) return;
  if (On("loops")) WatchLoops();
}

void Explorer::DisturbStore() {
  const bool refusals = On("store-refusals"), holds = On("store-holds"), consumes = On("consume-fails");
  if (!refusals && !holds && !consumes) return;
  const std::shared_ptr<platform::DesktopPurchasePlugin> store = DesktopStore();
  if (store == nullptr) return;
  const double now = Now();
  if (store->HeldCount() == 0) {
    heldSince_ = -1;
  } else if (heldSince_ < 0) {
    heldSince_ = now;
  } else if (now - heldSince_ > storeHoldSeconds) {
    AnswerHeld(*store, heldAnswers_);
    heldSince_ = -1;
    Step(fmt::format("the store's dialog answers the purchase it held for {:.0f} s", storeHoldSeconds));
  }
  if (store->ScriptedLeft() > 0) return;
  // The next purchase's answer, among those switched on; most purchases are still paid.
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  std::vector<std::pair<Outcome, const char*>> outcomes = {{Outcome::Paid, "paid"}, {Outcome::Paid, "paid"}};
  if (refusals) {
    outcomes.push_back({Outcome::Cancelled, "cancelled by the player"});
    outcomes.push_back({Outcome::Failed, "declined"});
  }
  // Held: the dialog stays open past the client's time-out, then ends paid or cancelled.
  const size_t heldPaid = outcomes.size(), heldCancelled = heldPaid + 1;
  if (holds) {
    outcomes.push_back({Outcome::Held, "held in the store's dialog, then paid"});
    outcomes.push_back({Outcome::Held, "held in the store's dialog, then cancelled"});
  }
  const size_t drawn = std::uniform_int_distribution<size_t>(0, outcomes.size() - 1)(disturbRng_);
  const auto& [outcome, what] = outcomes[drawn];
  const bool paid = outcome == Outcome::Paid || (holds && drawn == heldPaid);
  const bool consumeFails = consumes && paid && disturbRng_() % 2 == 0;
  if (outcome == Outcome::Held) {
    heldAnswers_.push_back({drawn != heldCancelled, consumeFails});
    store->Script({outcome, {}, false});
  } else {
    store->Script({outcome, {}, consumeFails});
  }
  Step(fmt::format("the store's next purchase will be {}{}", what, consumeFails ? ", and its consume will fail" : ""));
}

void Explorer::KeepPauseJournal(const std::map<std::string, std::string>& savesBefore) {
  // What the pause was asked to keep: what was to be written as it came, and
  // what its own handlers asked for, in its latest form.
  std::map<std::string, std::string> saves = savesBefore;
  if (const auto* store = dynamic_cast<const Quillon::Persistence::LocalPersistenceService*>(
          Quillon::Persistence::PersistenceService::Implementation()))
    for (const auto& [domain, digest] : store->PendingDigests()) saves[domain] = digest;
  std::map<std::string, std::string> owed;
  if (const auto desktop = DesktopStore()) owed = desktop->OwnedProducts();
  // The preferences keep their own files, and the engine its own; the pause has written what they hold.
  const std::map<std::string, std::string> preferences = RYPlayerPref::PlayerPrefWrapper::HeldDigests();
  const nlohmann::json journal = {{"seed", seed_},
                                  {"saves", saves},
                                  {"preferences", preferences},
                                  {kEnginePreferences, DigestOf(engine::PlayerPrefs::HeldText())},
                                  {"owed", owed}};
  try {
    platform::AtomicFile::Replace(std::filesystem::path(engine::Application::persistentDataPath()) / kPauseJournal,
                                  journal.dump());
  } catch (const std::exception& e) {
    Fail(fmt::format("the pause's journal could not be written: {}", e.what()));
    return;
  }
  Step(fmt::format("the game is paused: the pause kept {} save(s) and {} preference file(s); purchases owed: {}",
                   saves.size(), preferences.size() + 1, OwedNames(owed)));
}

void Explorer::ReadReach() {
  std::ifstream in(std::filesystem::path(engine::Application::persistentDataPath()) / kReachFile);
  size_t read = 0;
  // A line the kill cut short is only a name never opened.
  for (std::string name; std::getline(in, name);)
    if (!name.empty() && visited_.insert(name).second) ++read;
  if (read > 0) Step(fmt::format("started again: {} page(s) and popup(s) the run opened before count for its reach", read));
}

void Explorer::Visited(const std::string& name) {
  if (!visited_.insert(name).second) return;
  std::ofstream out(std::filesystem::path(engine::Application::persistentDataPath()) / kReachFile, std::ios::app);
  out << name << '\n';
  out.flush();
  if (!out && !reachUnkept_) {
    reachUnkept_ = true;
    engine::Debug::LogWarning(fmt::format("{}the reach cannot be kept in {}: a kill loses what was opened before it",
                                          kPrefix, kReachFile));
  }
}

void Explorer::ReadPauseJournal() {
  const std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) / kPauseJournal;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  const nlohmann::json journal = nlohmann::json::parse(in, nullptr, false);
  in.close();
  // Read once: a later start is not this kill's.
  std::filesystem::remove(file, ec);
  if (!journal.is_object() || !journal.contains("saves") || !journal["saves"].is_object() || !journal.contains("owed") ||
      !journal["owed"].is_object() || !journal.contains("preferences") || !journal["preferences"].is_object()) {
    Fail("the pause's journal left by the kill cannot be read");
    return;
  }
  size_t saves = 0;
  for (const auto& [domain, digest] : journal["saves"].items()) {
    ++saves;
    const std::optional<std::string> held = Quillon::Persistence::LocalPersistenceService::DiskDigest(domain);
    if (held && digest.is_string() && *held == digest.get<std::string>()) continue;
    Fail(fmt::format("a save the pause kept was lost by the kill: {} {}", domain,
                     !held ? "cannot be read" : held->empty() ? "is gone" : "reads back other values"));
    return;
  }
  size_t preferences = 0;
  for (const auto& [path, digest] : journal["preferences"].items()) {
    ++preferences;
    const std::optional<std::string> held = RYPlayerPref::PlayerPrefWrapper::FileDigest(path);
    if (held && digest.is_string() && *held == digest.get<std::string>()) continue;
    const std::filesystem::path name =
        std::filesystem::path(path).lexically_relative(std::filesystem::path(engine::Application::persistentDataPath()));
    Fail(fmt::format("a preference save the pause kept was lost by the kill: {} {}", name.empty() ? path : name.string(),
                     !held ? "cannot be read" : held->empty() ? "is gone" : "reads back other values"));
    return;
  }
  if (const auto kept = journal.find(kEnginePreferences); kept != journal.end()) {
    ++preferences;
    const std::optional<std::string> text = engine::PlayerPrefs::FileText(engine::Application::persistentDataPath());
    if (!text || !kept->is_string() || text->empty() || DigestOf(*text) != kept->get<std::string>()) {
      Fail(fmt::format("a preference save the pause kept was lost by the kill: {} {}", engine::PlayerPrefs::kFileName,
                       !text ? "cannot be read" : text->empty() ? "is gone" : "reads back other values"));
      return;
    }
  }
  for (const auto& [token, product] : journal["owed"].items())
    if (product.is_string()) owedAtKill_[token] = product.get<std::string>();
  Step(fmt::format("started again after a kill while paused: the {} save(s) and {} preference file(s) the pause kept "
                   "read back; purchases owed: {}",
                   saves, preferences, OwedNames(owedAtKill_)));
}

bool Explorer::DisturbConnection() {
  ServerConnection* connection = connection_.get();
  if (!On("connection-drops") || connection == nullptr || forced_ != Forced::None) return false;
  const double now = Now();
  if (dropping_) {
    if (sessionsOpened_ > sessionsBeforeDrop_ && connection->SessionStateArrived()) {
      dropping_ = false;
      nextDropAt_ = now + std::uniform_real_distribution<double>(0.5, 1.5)(disturbRng_) * dropsEverySeconds;
      Step(fmt::format("a new session signed in {:.1f} s after the connection went under {}; now on {}", now - droppedAt_,
                       droppedOn_, Screen()));
      return false;
    }
    if (now - droppedAt_ > signInAgainLimit) {
      Fail(fmt::format("no new session signed in within {:.0f} s of the connection going under {}", signInAgainLimit,
                       droppedOn_));
      return true;
    }
    // Hands off while the page waits; past a while, what the game shows for the loss may need a tap.
    return now - droppedAt_ < dropHandsOffSeconds;
  }
  if (swipe_ || tapHeld_ || !connection->SessionStateArrived()) return false;
  if (nextDropAt_ < 0)
    nextDropAt_ = now + std::uniform_real_distribution<double>(0.5, 1.5)(disturbRng_) * dropsEverySeconds;
  const std::string screen = Screen();
  const char* under = nullptr;
  for (const char* name : kDropUnder)
    if (!droppedUnder_.contains(name) &&
        (screen == name || screen.starts_with(std::string(name) + " > ") || screen.find(" > " + std::string(name)) != std::string::npos)) {
      under = name;
      break;
    }
  if (under == nullptr && now < nextDropAt_) return false;
  if (under != nullptr) droppedUnder_.insert(under);
  dropping_ = true;
  droppedAt_ = now;
  droppedOn_ = screen;
  sessionsBeforeDrop_ = sessionsOpened_;
  silent_.Touched(now);
  // The network's loss runs the game's own way back (which closes popups and
  // panels on purpose, the page staying); a session renewed under the screen,
  // as after a long pause, leaves everything showing.
  if (disturbRng_() % 2 == 0) {
    Step(fmt::format("the network drops under {}: a new session must sign in while the page stays", screen));
    connection->DropConnection();
  } else {
    Step(fmt::format("the session is renewed under {}: a new session must sign in while it stays", screen));
    connection->LogoutFromServer();
  }
  return true;
}

bool Explorer::DisturbDevice() {
  if (!On("pause-resume")) return false;
  const double now = Now();
  if (nextPauseAt_ < 0) nextPauseAt_ = now + std::uniform_real_distribution<double>(0.5, 1.5)(disturbRng_) * pausesEverySeconds;
  if (now < nextPauseAt_ || swipe_ || tapHeld_) return false;
  pauseDue_ = true;
  return true;
}

void Explorer::BetweenFrames(double deviceSeconds) {
  if (paused_) {
    pausedFor_ += deviceSeconds;
    if (pausedFor_ >= pauseLength_ || !On("pause-resume") || phase_ == Phase::Done) Resume();
    return;
  }
  if (!pauseDue_) return;
  pauseDue_ = false;
  if (phase_ == Phase::Exploring && On("pause-resume")) Pause();
}

void Explorer::Pause() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return;
  paused_ = true;
  pausedFor_ = 0;
  pauseLength_ = std::uniform_real_distribution<double>(0.5, longestPauseSeconds)(disturbRng_);
  Step(fmt::format("the device pauses the game on {}, as a phone backgrounding it", Screen()));
  const auto* store = dynamic_cast<const Quillon::Persistence::LocalPersistenceService*>(
      Quillon::Persistence::PersistenceService::Implementation());
  const std::map<std::string, std::string> savesBefore =
      store != nullptr ? store->PendingDigests() : std::map<std::string, std::string>{};
  engine->ApplicationFocus(false);
  engine->ApplicationPause(true);
  KeepPauseJournal(savesBefore);
}

void Explorer::Resume() {
  paused_ = false;
  // Resumed: a kill from now on is not the pause's.
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) / kPauseJournal, ec);
  nextPauseAt_ = Now() + std::uniform_real_distribution<double>(0.5, 1.5)(disturbRng_) * pausesEverySeconds;
  Step(fmt::format("the device resumes the game after {:.1f} s", pausedFor_));
  if (engine::Engine* engine = engine::Engine::Current()) {
    engine->ApplicationPause(false);
    engine->ApplicationFocus(true);
  }
}

void Explorer::WatchConfiguration() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  const int32_t used = config->GetUsedConfigurationVersion(), announced = ConfigurationManager::ServerUpdateCheckVersion;
  if (announced > used && announced > configurationAnnounced_) {
    configurationAnnounced_ = announced;
    configurationAnnouncedAt_ = Now();
    Step(fmt::format("the server announces configuration {}; the client uses {}", announced, used));
  }
  if (configurationAnnounced_ > 0 && used >= configurationAnnounced_) {
    Step(fmt::format("the client took configuration {} after {:.0f} s", used, Now() - configurationAnnouncedAt_));
    configurationAnnounced_ = 0;
  }
}

namespace {

UIFeedbackMessage* ShownNotice() {
  for (UIFeedbackMessage* notice : engine::FindObjectsOfType<UIFeedbackMessage>())
    if (notice->gameObject()->activeInHierarchy() && notice->IsShown()) return notice;
  return nullptr;
}

}  // namespace

std::optional<std::string> Explorer::LeftBehind() const {
  // The panels the removal had to take; one opened since is not its leftover. The
  // page manager's popups are no panels: the game's removal leaves them to their page.
  const auto wasUp = [this](const std::string& name) { return upBeforeForced_.find(" > " + name) != std::string::npos; };
  if (UIRoot::Instance() != nullptr && UIRoot::IsPanelActive())
    if (UIPanel* panel = UIRoot::GetFrontPanel(false); panel != nullptr && wasUp(panel->gameObject()->name()))
      return "the panel " + panel->gameObject()->name();
  if (const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    for (UIDynamic::UIElement* element : dynamic->ElementStack())
      if (element != nullptr && element->IsShown() && element->gameObject()->activeInHierarchy() &&
          dynamic_cast<UIFeedbackMessage*>(element) == nullptr && wasUp(element->gameObject()->name()))
        return "the dynamic element " + element->gameObject()->name();
  if (const std::optional<std::string> off = InputsOffReason()) return "a wait holding the inputs (" + *off + ")";
  if (const ServerConnection* connection = connection_.get(); connection != nullptr && connection->MatchmakingTimeoutRunning())
    return "the matchmaking's wait for an opponent";
  for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
    if (source->loop() && source->isPlaying() && !source->mute() && source->clip() != nullptr && !GoneOwnerOf(*source).empty())
      return fmt::format("the looping sound \"{}\" of {}", source->clip()->name(), GoneOwnerOf(*source));
  return std::nullopt;
}

void Explorer::AnswerForcedRemoval() {
  const double now = Now(), since = now - forcedAt_;
  const char* what = forcedByBan_ ? "the ban" : "the sign-in elsewhere";
  switch (forced_) {
    case Forced::Notice: {
      if (since < forcedRemovalSeconds) return;
      if (const std::optional<std::string> left = LeftBehind()) {
        Fail(fmt::format("{} left {} behind its forced removal", what, *left));
        return;
      }
      UIFeedbackMessage* notice = ShownNotice();
      if (notice == nullptr) {
        Fail(fmt::format("{} showed no notice", what));
        return;
      }
      // A ban's notice stands over the page the player was on; its continue goes to the login page.
      if (!forcedByBan_ && UIManager::ActivePageName() != "LoginPage") {
        Fail(fmt::format("{} left the player on {} instead of the login page", what, UIManager::ActivePageName()));
        return;
      }
      // The notice's own way out, tapped as a finger would.
      for (engine::GameObject* go : Tappable()) {
        if (!go->transform()->IsChildOf(notice->transform()) || !LeadsOut(*go)) continue;
        engine::Input::InjectTouchBegin(kFinger, engine::ui::RectTransform::Of(go)->screenRect().center());
        tapHeld_ = true;
        Step(fmt::format("every panel is gone; tap {} on {}", PathOf(*go), Screen()));
        forced_ = Forced::LoginPage;
        return;
      }
      Fail(fmt::format("the notice of {} has no button to tap", what));
      return;
    }
    case Forced::LoginPage: {
      if (ShownNotice() == nullptr && UIManager::ActivePageName() == "LoginPage") {
        // A social player signs in again through the network, so that its account stays the one compared.
        const char* button = On("social-sign-in") ? "FacebookButton" : "GuestButton";
        for (engine::GameObject* go : Tappable()) {
          if (go->name() != button) continue;
          engine::Input::InjectTouchBegin(kFinger, engine::ui::RectTransform::Of(go)->screenRect().center());
          tapHeld_ = true;
          Step(fmt::format("signing in again: tap {} on {}", PathOf(*go), Screen()));
          forced_ = Forced::SigningIn;
          return;
        }
        // Something over the login page hides its button: closed as a player would, now and then.
        if (now >= nextStepAt_) {
          nextStepAt_ = now + 2;
          if (platform::NativeAlert::Shown()) {
            AnswerAlert();
            return;
          }
          for (engine::GameObject* go : Tappable()) {
            if (!LeadsOut(*go)) continue;
            engine::Input::InjectTouchBegin(kFinger, engine::ui::RectTransform::Of(go)->screenRect().center());
            tapHeld_ = true;
            Step(fmt::format("something covers the login page's guest button: tap {} on {}", PathOf(*go), Screen()));
            return;
          }
        }
      }
      if (since < signInAgainLimit) return;
      if (forcedByBan_) {
        Step(fmt::format("the game offers no way back after the ban: the run ends here for seed {}", seed_));
        forced_ = Forced::None;
        FinishRun();
        return;
      }
      Fail(fmt::format("no way to sign in again within {:.0f} s of {}", signInAgainLimit, what));
      return;
    }
    case Forced::SigningIn:
      if (sessionsOpened_ > sessionsBeforeForced_ && UIManager::ActivePageName() == "MainPage" && !InputsOffReason()) {
        Step(fmt::format("signed in again {:.0f} s after {}; exploring on", since, what));
        forced_ = Forced::None;
        // Signed in again, the lobby is the player's: the first session, if it was on, is over.
        if (phase_ == Phase::FirstSession) BeginExploring();
      } else if (since > signInAgainLimit) {
        Fail(fmt::format("signing in again after {} brought no lobby within {:.0f} s", what, signInAgainLimit));
      }
      return;
    case Forced::None:
      return;
  }
}

void Explorer::WatchTexts() {
  for (const engine::ui::Text* text : engine::FindObjectsOfType<engine::ui::Text>()) {
    if (!text->enabled() || text->color().a <= 0 || text->text().empty()) continue;
    // The shop's plain cell shows a product's id as it is.
    const bool productId = text->gameObject()->GetComponentInParent<UIShopDefaultItem>() != nullptr;
    if (OwnKeysText(*text)) continue;
    const std::optional<std::string> why = RawKey(text->text(), On("table-keys"), On("key-shapes") && !productId);
    if (!why) continue;
    Fail(fmt::format("a localisation key shows instead of its text: \"{}\" ({}) in {}", text->text(), *why,
                     PathOf(*text->gameObject())));
    return;
  }
}

void Explorer::WatchLoops() {
  const double now = Now();
  std::map<std::string, double> still;
  for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
    if (!source->loop() || !source->isPlaying() || source->mute() || source->clip() == nullptr) continue;
    const std::string owner = GoneOwnerOf(*source);
    if (owner.empty()) continue;
    const std::string loop = fmt::format("\"{}\" of {}", source->clip()->name(), owner);
    const auto since = orphanLoopsSince_.find(loop);
    still[loop] = since != orphanLoopsSince_.end() ? since->second : now;
  }
  orphanLoopsSince_ = std::move(still);
  for (const auto& [loop, since] : orphanLoopsSince_) {
    if (now - since <= loopAfterPageSeconds) continue;
    Fail(fmt::format("a looping sound goes on once its page is no longer shown: {}, for more than {:.0f} s", loop,
                     loopAfterPageSeconds));
    return;
  }
}

void Explorer::WatchWayOut() {
  const double now = Now();
  const std::string screen = Screen();
  if (backPressedOn_ && now - backPressedAt_ >= kBackVerdictSeconds) {
    backWorked_[*backPressedOn_] = screen != *backPressedOn_ || platform::NativeAlert::Shown().has_value();
    backPressedOn_.reset();
  }
  // The lobby is home: its back key asks to quit. A native alert is answered by the next step.
  const bool home = screen == "MainPage" || platform::NativeAlert::Shown().has_value();
  bool wayOut = home || InputsOffReason().has_value();
  if (!wayOut) {
    const auto worked = backWorked_.find(screen);
    wayOut = worked != backWorked_.end() && worked->second;
  }
  if (!wayOut) {
    for (engine::GameObject* go : Tappable())
      if (LeadsOut(*go)) {
        wayOut = true;
        break;
      }
  }
  if (wayOut || screen != watchedScreen_) {
    watchedScreen_ = screen;
    noWayOutSince_ = wayOut ? -1 : now;
    return;
  }
  if (noWayOutSince_ < 0) noWayOutSince_ = now;
  if (now - noWayOutSince_ > LongestWaitSeconds()) {
    const auto worked = backWorked_.find(screen);
    Fail(fmt::format("no way out for more than {:.0f} s: no back or close button to tap, and {}", LongestWaitSeconds(),
                     worked == backWorked_.end() ? "the back key never tried" : "the back key changes nothing") +
         MatchInputsNote() + MiniGameNote());
  }
}

std::vector<engine::GameObject*> Explorer::Tappable() const {
  std::vector<engine::GameObject*> found;
  for (engine::ui::Selectable* selectable : engine::FindObjectsOfType<engine::ui::Selectable>()) {
    engine::GameObject* go = selectable->gameObject();
    if (!selectable->enabled() || !selectable->IsInteractable() || !go->activeInHierarchy()) continue;
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(go);
    if (rect == nullptr) continue;
    const auto hits = engine::ui::EventSystem::RaycastAll(rect->screenRect().center());
    if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(go->transform())) continue;
    if (OffLimits(*go)) continue;
    found.push_back(go);
  }
  return found;
}

bool Explorer::BuyAgain() {
  const PlayerData* player = PlayerData::Instance();
  if (!On("buy-twice") || player == nullptr) return false;
  const uint64_t coins = player->userData.softCurrency, cash = player->userData.hardCurrency;
  // The taps that led to a change of the balances bought something: they are tapped again in this session.
  if (!buying_ && !recentTaps_.empty() && boughtAgain_ < kBoughtAgain &&
      (coins != coinsAtTap_ || cash != cashAtTap_)) {
    buying_ = Buying{{recentTaps_.begin(), recentTaps_.end()}, 0, sessionsOpened_, 0};
    Step(fmt::format("the balances moved after tapping {} on {}: it is bought again in this session",
                     buying_->taps.back().control, buying_->taps.back().screen));
  }
  coinsAtTap_ = coins;
  cashAtTap_ = cash;
  if (!buying_) return false;
  if (buying_->session != sessionsOpened_ || buying_->attempts > 6) {
    Step("the purchase to buy again is left: " +
         std::string(buying_->session != sessionsOpened_ ? "its session is over" : "its screens never came back"));
    buying_.reset();
    return false;
  }
  const Tap& next = buying_->taps[buying_->next];
  const std::string screen = Screen();
  engine::GameObject* again = nullptr;
  if (screen == next.screen)
    for (engine::GameObject* go : Tappable())
      if (SilentControls::PathOf(*go) == next.control) again = go;
  if (again == nullptr) {
    // Off the way: it starts again from the first tap when its screen shows.
    if (buying_->next > 0) {
      buying_->next = 0;
      ++buying_->attempts;
    }
    return false;
  }
  Step(fmt::format("buying the same again ({} of {})", buying_->next + 1, buying_->taps.size()));
  TapSomething(again);
  if (++buying_->next == buying_->taps.size()) {
    ++boughtAgain_;
    buying_.reset();
    recentTaps_.clear();
  }
  return true;
}

bool Explorer::OpenFullPiggyBank() {
  const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  // Once a while: a purchase refused or held is not pressed again at once.
  if (piggy == nullptr || !piggy->IsPiggyBankCompleted() || (piggyTappedAt_ >= 0 && Now() - piggyTappedAt_ < 20.0))
    return false;
  for (engine::GameObject* go : Tappable()) {
    if (go->name() != "OpenButton" || (go->GetComponentInParent<DynamicPiggyBankFullPopup>() == nullptr &&
                                       go->GetComponentInParent<UIShopPiggyBankSection>() == nullptr))
      continue;
    piggyTappedAt_ = Now();
    return TapSomething(go, "the full piggy bank's ");
  }
  return false;
}

bool Explorer::OpenHubEntry() {
  // Only on the hub itself once its entrance is over (its entries take no press before), and once a
  // while: the entry's page may still not open.
  const UIHubPage* hub = engine::FindObjectOfType<UIHubPage>();
  if (hub == nullptr || hub->checkIfEnterFinished || hub->exiting || Screen() != "HubPage" ||
      (hubTappedAt_ >= 0 && Now() - hubTappedAt_ < 30.0))
    return false;
  static constexpr std::pair<const char*, const char*> kEntries[] = {{"BtKits", "CustomizePage"},
                                                                     {"BtEmotes", "EmotesPage"}};
  for (engine::GameObject* go : Tappable()) {
    const engine::Transform* parent = go->transform()->parent();
    if (parent == nullptr || parent->gameObject()->name() != "Entries") continue;
    for (const auto& [button, page] : kEntries) {
      if (go->name() != button || visited_.contains(page)) continue;
      hubTappedAt_ = Now();
      return TapSomething(go, "the hub's way to a page not opened yet, ");
    }
  }
  return false;
}

bool Explorer::LookAtComingEvent() {
  // The announcement's wait is short and the badge one control among many: while the event is still
  // to start, the explorer taps its badge until one of the start popups has opened.
  static constexpr const char* kStartPopups[] = {"SpecialEventStartPopup", "UIKnockoutStartPopup", "WCStartPopup"};
  if (Screen() != "MainPage" || (comingBadgeTappedAt_ >= 0 && Now() - comingBadgeTappedAt_ < 15.0)) return false;
  for (const char* popup : kStartPopups)
    if (visited_.contains(popup)) return false;
  for (engine::GameObject* go : Tappable()) {
    const UISpecialEventBadgeBase* badge = go->GetComponentInParent<UISpecialEventBadgeBase>();
    if (badge == nullptr || badge->activeEvent == nullptr || !badge->activeEvent->IsInComingSoonState()) continue;
    comingBadgeTappedAt_ = Now();
    return TapSomething(go, "the coming event's badge, ");
  }
  return false;
}

bool Explorer::ClaimPomPrize() {
  const ReroraPom* pom = ReroraPom::Instance();
  // Once a while: a claim that went unanswered is not pressed again at once.
  if (pom == nullptr || !pom->IsElegibleForFinalPrize() || pom->HasBeenUnlocked() ||
      (pomClaimTappedAt_ >= 0 && Now() - pomClaimTappedAt_ < 20.0))
    return false;
  for (engine::GameObject* go : Tappable()) {
    const UIPOMSection* section = go->GetComponentInParent<UIPOMSection>();
    if (section == nullptr || !section->redeemGO || !go->transform()->IsChildOf(section->redeemGO->transform())) continue;
    // While its cards still animate the shop is covered, and the press would fall on the cover.
    if (section->itemsToWaitFor > 0) return false;
    pomClaimTappedAt_ = Now();
    pomClaimSeenAt_ = -1;
    return TapSomething(go, "the promotion's prize claim ");
  }
  // The shop opened on the claim glides to it and lays it out first: the hands wait a little for it.
  bool showing = false;
  for (const UIPOMSection* section : engine::FindObjectsOfType<UIPOMSection>())
    showing = showing || (section->redeemGO && section->redeemGO->activeInHierarchy());
  if (!showing || !Screen().ends_with("ShopScrollerPage")) {
    pomClaimSeenAt_ = -1;
    return false;
  }
  if (pomClaimSeenAt_ < 0) pomClaimSeenAt_ = Now();
  return Now() - pomClaimSeenAt_ < 3.0;
}

bool Explorer::HearTap() {
  const std::optional<std::string> silent = silent_.Judge(Screen(), Now());
  if (!silent) return true;
  Fail(*silent);
  return false;
}

void Explorer::Act() {
  if (On("silent-controls") && !HearTap()) return;
  if (platform::NativeAlert::Shown()) {
    AnswerAlert();
    return;
  }
  if (BuyAgain() || OpenFullPiggyBank() || OpenHubEntry() || LookAtComingEvent() || ClaimPomPrize()) return;
  const std::string screen = Screen();
  // A control that went quiet is tapped again until it answers or its silence counts.
  if (engine::GameObject* again = On("silent-controls") ? silent_.Suspect(screen) : nullptr) {
    const std::vector<engine::GameObject*> tappable = Tappable();
    if (std::find(tappable.begin(), tappable.end(), again) != tappable.end() && TapSomething(again, "again ")) return;
  }
  // A screen with no button out gets its back key tried before long.
  const bool tryBack = noWayOutSince_ >= 0 && watchedScreen_ == screen && Now() - noWayOutSince_ > kTryBackAfterSeconds &&
                       !backWorked_.contains(screen);
  const float roll = Uniform(0, 1);
  if (tryBack || roll < 0.12f) {
    PressBack();
    return;
  }
  if (InMatch() && roll < 0.8f) {
    Swipe();
    return;
  }
  if (!TapSomething()) PressBack();
}

bool Explorer::TapSomething(engine::GameObject* chosen, const char* why) {
  engine::GameObject* go = chosen;
  if (go == nullptr) {
    const std::vector<engine::GameObject*> tappable = Tappable();
    if (tappable.empty()) return false;
    go = tappable[std::uniform_int_distribution<size_t>(0, tappable.size() - 1)(rng_)];
  }
  const std::string screen = Screen();
  // Heard from before the touch: what follows is the tap's answer. A control
  // tapped while a wait holds the inputs refuses it by design.
  if (On("silent-controls") && !InputsOffReason()) {
    silent_.Tapped(screen, *go, Now());
  } else {
    silent_.Touched(Now());
  }
  // The last taps, for a purchase they make to be made again.
  recentTaps_.push_back(Tap{screen, SilentControls::PathOf(*go)});
  if (recentTaps_.size() > 3) recentTaps_.pop_front();
  if (const PlayerData* player = PlayerData::Instance()) {
    coinsAtTap_ = player->userData.softCurrency;
    cashAtTap_ = player->userData.hardCurrency;
  }
  const engine::Vector2 at = engine::ui::RectTransform::Of(go)->screenRect().center();
  engine::Input::InjectTouchBegin(kFinger, at);
  tapHeld_ = true;
  Step(fmt::format("tap {}{} on {}", why, PathOf(*go), screen));
  return true;
}

void Explorer::PressBack() {
  silent_.Touched(Now());
  const std::string screen = Screen();
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  // A press waiting for its verdict keeps its time, or a quick second press would put the verdict off for ever.
  if (!backPressedOn_ || *backPressedOn_ != screen) {
    backPressedOn_ = screen;
    backPressedAt_ = Now();
  }
  Step("back on " + screen);
}

void Explorer::AnswerAlert() {
  const platform::NativeAlert::Alert alert = *platform::NativeAlert::Shown();
  std::vector<std::string> buttons = alert.otherButtons;
  if (!alert.cancelButton.empty()) buttons.push_back(alert.cancelButton);
  BackButtonManager* back = BackButtonManager::instance();
  // The quit question is always answered no: the run ends by its time.
  const bool quitQuestion = back != nullptr && alert.message == back->GetQuitConfirmText();
  std::string button;
  if (quitQuestion || buttons.empty()) {
    button = alert.cancelButton;
  } else {
    button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng_)];
  }
  silent_.Touched(Now());
  platform::NativeAlert::Click(button);
  Step("alert \"" + alert.message + "\": " + button);
}

bool Explorer::AimedShot(SwipeInFlight& swipe) {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  if (gm == nullptr || !gm->IsGameStarted()) return false;
  Rerora::GameplayManagerStateData& data = gm->GetStateData();
  const bool striking = gm->GetPlayerState() == Rerora::State::PrepareShot && data.playerInputs &&
                        data.playerInputs->inputsEnabled && data.ballPhysics && !data.ballPhysics->physicsEnabled;
  if (!striking || Uniform(0, 1) >= 0.5f) return false;
  engine::Camera* cam = MatchCamera(data);
  if (cam == nullptr) return false;
  // Between the keeper and a post, under the bar: the flight's curve carries the ball a little
  // wider and higher than the straight line it is aimed along.
  const float side = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
  const engine::Vector3 aim{side * Uniform(1.4f, 2.4f), Uniform(0.7f, 1.4f), 0};
  const std::optional<engine::Vector2> end = SwipeEndFor(*cam, data, aim);
  if (!end) return false;
  swipe.from = StrikerSwipeStart(*cam, data);
  swipe.to = *end;
  swipe.frames = 9;
  Step(fmt::format("aimed shot at ({:.1f}, {:.1f}) of the goal: swipe ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) on {}", aim.x,
                   aim.y, swipe.from.x, swipe.from.y, swipe.to.x, swipe.to.y, Screen()));
  return true;
}

void Explorer::Swipe() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  SwipeInFlight swipe;
  if (AimedShot(swipe)) {
    silent_.Touched(Now());
    engine::Input::InjectTouchBegin(kFinger, swipe.from);
    swipe_ = swipe;
    return;
  }
  if (Uniform(0, 1) < 0.6f) {
    // A shot: up from below the ball, bent a little either way.
    swipe.from = engine::Vector2{w * Uniform(0.4f, 0.6f), h * Uniform(0.1f, 0.25f)};
    swipe.to = swipe.from + engine::Vector2{w * Uniform(-0.15f, 0.15f), h * Uniform(0.3f, 0.6f)};
  } else {
    // A dive, to either side.
    swipe.from = engine::Vector2{w * 0.5f, h * 0.4f};
    swipe.to = swipe.from + engine::Vector2{w * Uniform(-0.4f, 0.4f), h * Uniform(0.0f, 0.3f)};
  }
  swipe.frames = std::max(2, static_cast<int32_t>(Uniform(0.08f, 0.3f) * 60));
  silent_.Touched(Now());
  engine::Input::InjectTouchBegin(kFinger, swipe.from);
  swipe_ = swipe;
  Step(fmt::format("swipe ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) on {}", swipe.from.x, swipe.from.y, swipe.to.x,
                   swipe.to.y, Screen()));
}

void Explorer::AdvanceSwipe() {
  SwipeInFlight& s = *swipe_;
  ++s.frame;
  const float f = static_cast<float>(s.frame) / static_cast<float>(s.frames);
  const engine::Vector2 at = s.from + (s.to - s.from) * f;
  if (s.frame >= s.frames) {
    engine::Input::InjectTouchEnd(kFinger, at);
    swipe_.reset();
    return;
  }
  engine::Input::InjectTouchMove(kFinger, at);
}

void Explorer::CompareBalances() {
  const PlayerData* player = PlayerData::Instance();
  const uint64_t coins = player != nullptr ? player->userData.softCurrency : 0;
  const uint64_t cash = player != nullptr ? player->userData.hardCurrency : 0;
  if (coins != coinsBefore_ || cash != cashBefore_) {
    Fail(fmt::format("the balances differ from the server's: the client held {} coins and {} cash, the server has {} and {}",
                     coinsBefore_, cashBefore_, coins, cash));
    return;
  }
  if (On("counts") && !CompareCounts()) return;
  // A purchase paid at the store and never answered is reported again by this
  // sign-in; the server pays it when it validates it, so the run waits for that.
  phase_ = Phase::OwedPurchases;
  phaseAt_ = Now();
  if (const size_t owed = OwedPurchases(); owed > 0)
    Step(fmt::format("the balances agree; waiting for the store's {} paid purchase(s) to be validated", owed));
}

bool Explorer::CompareCounts() {
  const std::map<std::string, int64_t> after = Holdings();
  std::map<std::string, std::pair<int64_t, int64_t>> both;
  for (const auto& [name, count] : countsBefore_) both[name].first = count;
  for (const auto& [name, count] : after) both[name].second = count;
  for (const auto& [name, counts] : both) {
    if (counts.first == counts.second) continue;
    Fail(fmt::format("the count of {} differs from the server's: the client held {}, the server has {}", name,
                     counts.first, counts.second));
    return false;
  }
  Step(fmt::format("{} counts agree with the server's", both.size()));
  return true;
}

bool Explorer::CompareSeasonPoints(bool& done) {
  done = true;
  if (!seasonPointsBefore_) return true;
  const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  const bool answered = season != nullptr && !season->waitingForStatusUpdate;
  if (!answered && Now() - phaseAt_ <= seasonStatusLimit) {
    done = false;
    return true;
  }
  const int64_t before = *seasonPointsBefore_;
  seasonPointsBefore_.reset();
  const std::optional<int64_t> after = SeasonPoints();
  if (!after) {
    Step(answered ? "the season is no longer running after the closing sign-in; its points are not compared"
                  : fmt::format("the season's status did not come within {} s; its points are not compared", seasonStatusLimit));
    return true;
  }
  if (*after != before) {
    Fail(fmt::format("the season points differ from the server's: the client held {}, the server has {}", before, *after));
    return false;
  }
  Step(fmt::format("the season points agree with the server's ({})", *after));
  return true;
}

bool Explorer::CompareAsked(AskedCount& count, bool& done) {
  done = true;
  if (!count.before) return true;
  if (count.askedAt < 0) {
    count.askedAt = Now();
    // Without an ask of its own, the closing sign-in's session state is its status.
    count.asking = count.ask != nullptr ? count.ask() : Asking{[] { return true; }, {}};
    if (count.ask != nullptr && count.asking.came) {
      Step(fmt::format("asking for the status of the {} to compare them with the server's", count.name));
      done = false;
      return true;
    }
  }
  const bool came = count.asking.came && count.asking.came();
  if (!came && count.asking.came && Now() - count.askedAt <= askedStatusLimit) {
    done = false;
    return true;
  }
  const bool couldAsk = static_cast<bool>(count.asking.came);
  if (count.asking.stop) count.asking.stop();
  count.asking = {};
  const int64_t before = *count.before;
  count.before.reset();
  const std::optional<int64_t> after = came ? count.read(true) : std::nullopt;
  if (!after) {
    // A dropped or failed answer leaves nothing to compare with.
    Step(!couldAsk ? fmt::format("the status of the {} cannot be asked for; they are not compared", count.name)
             : fmt::format("the status of the {} did not come within {} s; they are not compared", count.name,
                           askedStatusLimit));
    return true;
  }
  if (*after != before) {
    Fail(fmt::format("the {} differ from the server's: the client held {}, the server has {}", count.name, before,
                     *after));
    return false;
  }
  Step(fmt::format("the {} agree with the server's ({})", count.name, *after));
  return true;
}

namespace {

// Pages and popups the interface still holds that nothing in the client opens: no tap can reach
// them, so they are named apart instead of counted.
constexpr std::pair<const char*, const char*> kOpenedByNothing[] = {
    {"LoadingPopup", "a legacy popup nothing pushes"},
    {"WaitingPage", "a legacy page nothing goes to"},
    {"UIMaintenancePopup", "a legacy popup nothing pushes; no server message opens it"},
    {"UIServiceMessage", "a legacy popup nothing pushes; no server message opens it"},
    {"ShopPopup", "the older shop: every shop button opens the shop page, only the snapshot tour pushes it"},
    {"LeaderboardPopup", "nothing pushes it: the leaderboard buttons open the leaderboard page"},
};

}  // namespace

void Explorer::LogReach() const {
  // The pages and popups the interface holds under its pages' root, shown or not.
  const auto underPages = [](const engine::GameObject& go) {
    for (const engine::Transform* at = go.transform()->parent(); at != nullptr; at = at->parent())
      if (at->gameObject()->name() == "Pages") return true;
    return false;
  };
  std::set<std::string> held;
  for (const UIPage* page : engine::FindObjectsOfType<UIPage>(true))
    if (underPages(*page->gameObject())) held.insert(page->gameObject()->name());
  for (const UIPopup* popup : engine::FindObjectsOfType<UIPopup>(true))
    if (underPages(*popup->gameObject())) held.insert(popup->gameObject()->name());
  std::string apart;
  std::set<std::string> leftOut;
  for (const auto& [name, why] : kOpenedByNothing) {
    if (held.erase(name) == 0) continue;
    leftOut.insert(name);
    apart += fmt::format("{}{} ({}{})", apart.empty() ? "" : "; ", name, why,
                         visited_.contains(name) ? ", yet opened in this run" : "");
  }
  std::string opened, never, others;
  size_t reached = 0;
  for (const std::string& name : held) {
    if (visited_.contains(name)) {
      ++reached;
      opened += (opened.empty() ? "" : ", ") + name;
    } else {
      never += (never.empty() ? "" : ", ") + name;
    }
  }
  for (const std::string& name : visited_)
    if (!held.contains(name) && !leftOut.contains(name) && name != "(no page)") others += (others.empty() ? "" : ", ") + name;
  engine::Debug::Log(fmt::format("{}pages and popups of the interface: {}", kPrefix, fmt::join(held, ", ")));
  engine::Debug::Log(fmt::format("{}pages and popups opened ({} of {}): {}", kPrefix, reached, held.size(),
                                 opened.empty() ? "none" : opened));
  engine::Debug::Log(fmt::format("{}pages and popups never opened: {}", kPrefix, never.empty() ? "none" : never));
  engine::Debug::Log(
      fmt::format("{}pages and popups nothing opens, left out of the count: {}", kPrefix, apart.empty() ? "none" : apart));
  engine::Debug::Log(fmt::format("{}panels and dynamic elements opened: {}", kPrefix, others.empty() ? "none" : others));
}

void Explorer::FinishRun() {
  phase_ = Phase::Done;
  LogReach();
  engine::Debug::Log(fmt::format("{}{} steps, {} pages visited, 0 stuck", kPrefix, steps_, visited_.size()));
  engine::Application::Quit(0);
}

void Explorer::Fail(const std::string& what) {
  if (phase_ == Phase::Done) return;
  phase_ = Phase::Done;
  const std::optional<std::string> off = InputsOffReason();
  std::string steps;
  for (const std::string& step : lastSteps_) steps += "\n  " + step;
  stuck_ = fmt::format("{}, on {} at step {} of seed {}; holding the inputs: {}; last steps:{}", what, Screen(), steps_,
                       seed_, off ? *off : "nothing", steps.empty() ? std::string(" none") : steps);
  // Logged once the run is already stopped, so the line itself counts for nothing.
  engine::Debug::LogError(kPrefix + ("stuck: " + *stuck_));
  LogReach();
  engine::Debug::Log(fmt::format("{}{} steps, {} pages visited, 1 stuck", kPrefix, steps_, visited_.size()));
  engine::Application::Quit(1);
}

}  // namespace freekick::app
