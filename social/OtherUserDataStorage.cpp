/*
 * Holds one opponent at a time together with the outcome, profile and picture that belong to it.
 * Setting an opponent drops those three, MatchEnded fetches the outcome, and ComputeUserData and
 * DownloadUserSprite fill in the profile and the picture. Replies come in through the On...
 * methods, which compare them with the id or address still awaited and drop a mismatch. MatchEnded
 * belongs before ComputeUserData, because a profile already held is not rebuilt with a newer
 * result.
 */
#include "social/OtherUserDataStorage.h"

#include <charconv>

#include <fmt/format.h>

#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "match/control/BotMatchServices.h"
#include "match/control/TurnManager.h"
#include "persistence/PlayerData.h"
#include "platform/Crypto.h"

namespace {

// A random GUID in its text form: 8-4-4-4-12 lower-case hexadecimal digits.
std::string NewGuid() {
  // Sixteen random bytes give 32 hex digits. The two masks fix the version 4 and variant bits of a
  // random UUID: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
  platform::Bytes b = platform::Crypto::RandomBytes(16);
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  const std::string hex = platform::Crypto::ToHex(b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

// The number after the last underscore, taken when the whole tail parses: "Guest_1234" gives 1234,
// while "Guest_", "Guest_12a" and a number too large for 32 bits give none.
std::optional<int32_t> GuestNumber(const std::string& displayName) {
  const size_t underscore = displayName.rfind('_');
  if (underscore == std::string::npos) return std::nullopt;
  int32_t n = 0;
  const char* begin = displayName.data() + underscore + 1;
  const char* end = displayName.data() + displayName.size();
  const auto [next, ec] = std::from_chars(begin, end, n);
  if (ec != std::errc() || next != end || begin == end) return std::nullopt;
  return n;
}

// Caps the draws, the first included, so a range holding just the guest's own number cannot loop
// forever.
constexpr int32_t kBotNameDraws = 100;

}  // namespace

// The static flag's initialiser registers the reset once, on the first call. The reset empties the
// hooks in place, so a reference taken earlier still refers to the same object.
OtherUserDataStorage::Hooks& OtherUserDataStorage::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

OtherUserDataStorage& OtherUserDataStorage::Instance() {
  static OtherUserDataStorage store;
  static const bool registered = (engine::OnEngineReset([] { store = OtherUserDataStorage(); }), true);
  (void)registered;
  return store;
}

// Leaves the opponent itself in place. Emptying the awaited id and address matters as much as the
// data: a late answer for the previous match then finds nothing to match.
void OtherUserDataStorage::ForgetMatch() {
  matchOutcome_.reset();
  serverRequestedUserId_.reset();
  userData_.reset();
  serverRequestedSpriteId_.clear();
  userSprite_.reset();
}

void OtherUserDataStorage::Clear() {
  currentOpponent_.reset();
  ForgetMatch();
}

// The drawn guest name is kept as the real name and displayName as the borrowed avatar's name.
// With playerIsGuest unset the player is taken for a guest, so its own number is still avoided.
void OtherUserDataStorage::SetBotOpponent(const std::string& fakeAvatarId, const std::string& displayName,
                                          int32_t botLevel, const std::string& difficulty, int32_t levelLock) {
  Rerora::BotMatchServices& services = Rerora::BotMatchServices::Get();
  const int32_t low = services.BotNameMin();
  const int32_t high = services.BotNameMax();
  const bool guest = hooks().playerIsGuest ? hooks().playerIsGuest() : true;
  const std::optional<int32_t> own = guest ? GuestNumber(services.Player().displayName) : std::nullopt;
  int32_t number = engine::Random::Range(low, high);
  // The bot never bears the guest's own name; a range of that one number gets the next one past it.
  for (int32_t draw = 1; own && number == *own && draw < kBotNameDraws; ++draw) number = engine::Random::Range(low, high);
  // The upper bound of the draw is exclusive: own 1234 with the range 1234 to 1235 gives 1235.
  if (own && number == *own) number = std::max(high, *own + 1);
  const std::string name = services.GuestPrefix() + "_" + std::to_string(number);
  const int32_t level = botLevel >= 1 ? botLevel : rerora::BotProfileCreator::GetRandomBotLevel(levelLock);
  currentOpponent_.emplace(true, NewGuid(), fakeAvatarId, name, displayName, level);
  currentOpponent_->SetupBotDifficulty(difficulty);
  // Forgotten before the hook runs, so a listener sees the new opponent without the old match.
  ForgetMatch();
  if (hooks().opponentSet) hooks().opponentSet(*currentOpponent_);
}

// An unchanged human opponent keeps its stored name, level and avatar even when the arguments
// differ, yet the match data is dropped in both cases.
void OtherUserDataStorage::SetRealOpponent(const std::string& userId, const std::optional<std::string>& fakeAvatarId,
                                           const std::string& displayName,
                                           const std::optional<std::string>& fakeDisplayName, int32_t level) {
  ForgetMatch();
  if (!(currentOpponent_ && !currentOpponent_->isBot && currentOpponent_->UserId == userId)) {
    currentOpponent_.emplace(false, userId, fakeAvatarId.value_or(""), displayName, fakeDisplayName.value_or(""), level);
  }
  if (hooks().opponentSet) hooks().opponentSet(*currentOpponent_);
}

// A computer with a borrowed avatar goes by the avatar's id, as its own is a GUID drawn here. A
// human keeps its own id even under a borrowed avatar.
std::string OtherUserDataStorage::GetOpponentIdForServer() const {
  if (!currentOpponent_) return {};
  return currentOpponent_->isBot && currentOpponent_->HasFakeAvatar ? currentOpponent_->FakeAvatarId : currentOpponent_->UserId;
}

std::optional<std::string> OtherUserDataStorage::GetOpponentIdForImage() const {
  if (!currentOpponent_) return std::nullopt;
  if (currentOpponent_->HasFakeAvatar) return currentOpponent_->FakeAvatarId;
  if (currentOpponent_->isBot) return std::nullopt;
  return currentOpponent_->UserId;
}

std::optional<std::string> OtherUserDataStorage::GetFakeAvatarId() const {
  if (!currentOpponent_ || !currentOpponent_->isBot || !currentOpponent_->HasFakeAvatar) return std::nullopt;
  // Without the configured length the borrowed id is not shown.
  const std::optional<int32_t> limit = hooks().avatarIdCharsLimit ? hooks().avatarIdCharsLimit() : std::nullopt;
  const std::string& id = currentOpponent_->FakeAvatarId;
  // The id has to be longer than the limit: "ghost-77" with 4 gives "ghos", with 8 nothing.
  if (!limit || *limit < 1 || id.size() <= static_cast<size_t>(*limit)) return std::nullopt;
  return id.substr(0, static_cast<size_t>(*limit));
}

std::string OtherUserDataStorage::GetOpponentDisplayName() const {
  if (!currentOpponent_) return {};
  return currentOpponent_->HasFakeAvatar ? currentOpponent_->FakeAvatarDisplayName : currentOpponent_->RealDisplayName;
}

void OtherUserDataStorage::MatchEnded() {
  if (hooks().matchOutcome) {
    // A hook that returns nothing leaves the earlier outcome standing.
    if (std::optional<MatchOutcome> outcome = hooks().matchOutcome()) matchOutcome_ = std::move(outcome);
  }
}

rerora::BotRequiredInformations OtherUserDataStorage::BuildCurrentBotInfo() const {
  rerora::BotRequiredInformations info;
  if (!currentOpponent_) return info;
  const OtherUserRepresentation& o = *currentOpponent_;
  info.botId = o.HasFakeAvatar ? o.FakeAvatarId : o.UserId;
  info.botName = o.HasFakeAvatar ? o.FakeAvatarDisplayName : o.RealDisplayName;
  info.botLevel = o.Level;
  info.botCountryCode = hooks().playerCountryCode ? hooks().playerCountryCode() : std::string();
  info.botLastMatchScore = matchOutcome_ ? matchOutcome_->opponentScore : 0;
  info.botDifficulty = o.BotAiSkillLevel;
  // The ball the opponent played with, from its half of the slot store.
  info.ballId = 5000;
  // The default stays when the slot store is absent or its list for slot 1 is missing or empty.
  if (const PlayerCustomizationDataHolder* slots = PlayerCustomizationDataHolder::Get()) {
    const std::optional<std::vector<int32_t>> ball = slots->GetOpponentDataList(1);
    if (ball && !ball->empty()) info.ballId = ball->front();
  }
  return info;
}

::Rerora::TierData OtherUserDataStorage::TierRowOfOutcome() const {
  const int32_t tierId = matchOutcome_ ? matchOutcome_->tierId : 0;
  if (hooks().tierRow) {
    if (std::optional<::Rerora::TierData> row = hooks().tierRow(tierId)) return *row;
  }
  // A career or event match may have no tier row: the profile then shows no prize.
  return ::Rerora::TierData{};
}

rerora::BotProfileCreator::EndGameStatus OtherUserDataStorage::BotResult() const {
  // The player's own result: a draw (or no outcome) counts as the bot's win.
  const bool playerWon = matchOutcome_ && matchOutcome_->playerWon;
  return playerWon ? rerora::BotProfileCreator::EndGameStatus::Winner : rerora::BotProfileCreator::EndGameStatus::Looser;
}

// Does nothing while a profile is held. A computer without an avatar gets its profile at once; the
// others are asked for, and a repeat before the reply asks again.
void OtherUserDataStorage::ComputeUserData() {
  if (userData_ || !currentOpponent_) return;
  const OtherUserRepresentation& o = *currentOpponent_;
  if (o.isBot && !o.HasFakeAvatar) {
    const int32_t gameplay = matchOutcome_ ? static_cast<int32_t>(matchOutcome_->gameplayMode) : 0;
    userData_ = rerora::BotProfileCreator::GenerateFakeUserData(BuildCurrentBotInfo(), gameplay, BotResult(), TierRowOfOutcome());
    return;
  }
  // Set before the request, so a reply arriving inside the call is accepted. For the human "rival"
  // wearing "ghost-77" the request carries both ids, but the awaited reply is the one for
  // "ghost-77".
  serverRequestedUserId_ = o.HasFakeAvatar ? o.FakeAvatarId : o.UserId;
  const std::string asked = o.isBot ? o.FakeAvatarId : o.UserId;
  const std::string additional = !o.isBot && o.HasFakeAvatar ? o.FakeAvatarId : std::string();
  if (hooks().requestUserInfo) hooks().requestUserInfo(asked, additional);
}

void OtherUserDataStorage::OnUserDataReceived(const protocol::user_data& data) {
  if (!currentOpponent_ || !serverRequestedUserId_ || data.user_id() != *serverRequestedUserId_) return;
  serverRequestedUserId_.reset();
  ComputeUserDataResponse(data);
}

// Takes the data without an id check, which OnUserDataReceived does. A borrowed profile is
// reworked from the opponent's facts and the match result; a human's own is stored as received.
void OtherUserDataStorage::ComputeUserDataResponse(const protocol::user_data& data) {
  if (!CurrentOpponentHasFakeAvatar()) {
    userData_ = data;
    return;
  }
  const int32_t gameplay = matchOutcome_ ? static_cast<int32_t>(matchOutcome_->gameplayMode) : 0;
  userData_ = rerora::BotProfileCreator::ModifyFakeUserData(data, BuildCurrentBotInfo(), gameplay, BotResult(), TierRowOfOutcome());
}

namespace {

void AskPicture(const std::string& url, const std::string& category, int32_t textureSize) {
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr) return;
  // The store outlives every request: a stale answer is told apart by its address.
  cache->GetSpriteFromCache(
      url, category, textureSize,
      [](const std::shared_ptr<engine::Sprite>& sprite, const std::string& requested) {
        OtherUserDataStorage::Instance().OnOpponentImageReceived(sprite, requested);
      },
      [](const std::string& requested) { OtherUserDataStorage::Instance().OnOpponentImageFailedReceived(requested); });
}

std::string DefaultAvatarUrl() { return PlayerData::defaultAvatarUrl ? PlayerData::defaultAvatarUrl() : std::string(); }

}  // namespace

void OtherUserDataStorage::DownloadUserSprite() {
  if (userSprite_ || !currentOpponent_) return;
  const OtherUserRepresentation& o = *currentOpponent_;
  const std::string id = o.HasFakeAvatar ? o.FakeAvatarId : (o.isBot ? std::string() : o.UserId);
  std::string url;
  std::string category = SpriteCacheManager::PERMANENT_CATEGORY;
  int32_t textureSize = -1;
  if (!id.empty() && PlayerData::avatarUrl) {
    // avatarUrl takes the size by reference and may replace the -1, which the default picture
    // keeps.
    url = PlayerData::avatarUrl(id, textureSize, PlayerData::AvatarUrlSizeTier::Default);
    category = SpriteCacheManager::TEMPORARY_CATEGORY;
  } else {
    url = DefaultAvatarUrl();
  }
  // Returning here stores no address; with no picture held, a later call can try again.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable || url.empty()) return;
  serverRequestedSpriteId_ = url;
  AskPicture(url, category, textureSize);
}

void OtherUserDataStorage::OnOpponentImageReceived(const std::shared_ptr<engine::Sprite>& sprite,
                                                   const std::string& requestedUrl) {
  if (serverRequestedSpriteId_.empty() || requestedUrl != serverRequestedSpriteId_ || !sprite) return;
  userSprite_ = sprite;
  if (TurnManager* turns = TurnManager::Instance()) turns->OpponentAvatarSprite = sprite;
}

void OtherUserDataStorage::OnOpponentImageFailedReceived(const std::string& requestedUrl) {
  if (serverRequestedSpriteId_.empty() || requestedUrl != serverRequestedSpriteId_) return;
  const std::string fallback = DefaultAvatarUrl();
  // The default picture is asked for once; its own failure ends the attempt.
  if (fallback.empty() || requestedUrl == fallback) {
    engine::Debug::LogWarning("[OtherUserDataStorage] the opponent's picture failed; none is kept");
    return;
  }
  // Moving the awaited address to the default makes a late answer for the first picture stale. A
  // computer without an avatar starts with the default, so its failure already ended above.
  serverRequestedSpriteId_ = fallback;
  AskPicture(fallback, SpriteCacheManager::PERMANENT_CATEGORY, 320);
}
