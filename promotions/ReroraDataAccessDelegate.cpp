/*
 * Answers campaign conditions about the player by reading the game's managers at the moment of the
 * question. Execute turns the numeric id into a case, takes at most one text parameter and wraps
 * the answer in std::any, whose stored type is part of the contract with the reader. A missing
 * manager gives a neutral answer such as zero, false or empty text, so conditions can be evaluated
 * while the game is still starting. Nothing is cached here; the only state kept is the set of
 * hooks, which an engine reset clears.
 */
#include "promotions/ReroraDataAccessDelegate.h"

#include <charconv>
#include <optional>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/CostData.h"
#include "controller/TutorialManager.h"
#include "customization/BallsManager.h"
#include "economy/ZeviveDoVari.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "engine/Engine.h"
#include "platform/DateTime.h"
#include "promotions/ReroraPromoManager.h"
#include "services/PluginsUtils.h"
#include "services/ReroraRuledActions.h"

namespace {

// Campaigns write product ids as invariant decimal text; anything else is 0.
int32_t ParseId(const std::string& text) {
  // from_chars skips no blanks and ignores the locale, and the end check demands that the whole
  // text was used: "20" gives 20, "20x" gives 0. Empty or overflowing text reports an error and
  // gives 0 too. "-3" does parse as -3, which is why callers test for ids above zero.
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return (ec == std::errc() && ptr == end) ? value : 0;
}

// Accepts both std::string and a C string, since std::any matches the exact stored type. The
// pointer form of any_cast yields null on a mismatch instead of throwing, so a parameter of
// another type reads as absent. Parameters after the first are ignored.
std::optional<std::string> TextParameter(const std::vector<std::any>& parameters) {
  if (parameters.empty()) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(&parameters[0])) return *text;
  if (const auto* text = std::any_cast<const char*>(&parameters[0])) return std::string(*text);
  return std::nullopt;
}

// Empty text yields one empty piece, not none. The list checks in Execute rely on this: an empty
// list then holds one invalid id instead of passing as "all owned".
std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return pieces;
    from = comma + 1;
  }
}

// The balance's low 32 bits read as signed, as the campaign tools expect.
int32_t Low32(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFull)); }

// The second static registers the reset handler once, on the first call. A reset replaces the
// hooks with unbound ones, so whoever bound them must bind them again afterwards.
ReroraDataAccessDelegate::Hooks& HookStorage() {
  static ReroraDataAccessDelegate::Hooks hooks;
  static const bool registered = (engine::OnEngineReset([] { hooks = {}; }), true);
  (void)registered;
  return hooks;
}

}  // namespace

ReroraDataAccessDelegate::Hooks& ReroraDataAccessDelegate::hooks() { return HookStorage(); }

bool ReroraDataAccessDelegate::UserIsPayer() {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return purchases != nullptr && purchases->UserIsPurchaser();
}

int32_t ReroraDataAccessDelegate::UserDlp() {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return purchases != nullptr ? purchases->Dlp() : 0;
}

// Balls and ball quantities are judged by the ball's level, other products by the quantity in the
// player's record. The ball branch asks only the balls manager and comes before the player check,
// so it can answer without player data.
bool ReroraDataAccessDelegate::UserOwnsProduct(int32_t productId) {
  const PlayerData* player = PlayerData::Instance();
  if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return false;
    const BallObj* ball = PlayerData::ProductIsBall(productId) ? balls->GetBallForDataAccess(productId)
                                                                : balls->GetBallByQuantityIdForDataAccess(productId);
    return ball != nullptr && ball->level > 0;
  }
  if (player == nullptr) return false;
  const std::optional<PlayerData::ProductInfo> owned = player->GetProductInfo(productId);
  // A record alone is not ownership: an entry with quantity 0 counts as not owned.
  return owned.has_value() && owned->quantity > 0;
}

// Several realms share one name, and a realm not listed here, such as 4, becomes "unknown" instead
// of failing.
std::string ReroraDataAccessDelegate::LoginTypeName(int32_t realm) {
  switch (realm) {
    case 0: return "guest";
    case 1: return "facebook";
    case 2:
    case 3:
    case 6: return "quillon";
    case 7: return "google";
    default: return "unknown";
  }
}

// The reader must cast to the exact type stored in the std::any. That is why text answers are
// built as std::string: a bare literal would be stored as const char* and a cast to std::string
// would not find it.
std::any ReroraDataAccessDelegate::Execute(int32_t methodId, const std::vector<std::any>& parameters) {
  const PlayerData* player = PlayerData::Instance();
  const std::optional<std::string> text = TextParameter(parameters);
  // The cast is well defined for an id outside the enum because its underlying type is fixed. Such
  // an id matches no case and reaches the empty answer at the end.
  switch (static_cast<Method>(methodId)) {
    case Method::UserLevel: return player != nullptr ? player->userData.level() : 0;
    case Method::UserExperiencePoints: return player != nullptr ? player->userData.xp : 0;
    case Method::UserCountryCode: return player != nullptr ? player->userData.country_code : std::string();
    case Method::LocalDateTime: return platform::DateTime::Now();
    case Method::LoginType:
      // The hook is tested for being bound before it is called. Empty text means the sign-in kind
      // cannot be told yet, which differs from "unknown", the answer for a realm without a name.
      if (!hooks().loginFlowPresent || !hooks().loginFlowPresent() || player == nullptr) return std::string();
      return LoginTypeName(static_cast<int32_t>(player->loginData.realm));
    case Method::UserIsPayer: return UserIsPayer();
    case Method::UserCompletedTutorial: return TutorialManager::Get() != nullptr && TutorialManager::IsCompleted();
    // Only the low half of the balance is reported: 2^32 + 5 answers 5, and 3,000,000,000 answers
    // -1,294,967,296.
    case Method::HardCurrencyBalance: return player != nullptr ? Low32(player->userData.hardCurrency) : 0;
    case Method::SoftCurrencyBalance: return player != nullptr ? Low32(player->userData.softCurrency) : 0;
    case Method::ClientVersion: {
      const ConfigurationManager* configuration = ConfigurationManager::Get();
      return configuration != nullptr ? configuration->ClientVersionId() : 0;
    }
    case Method::Language: {
      const LocalizationManager* localization = LocalizationManager::Instance();
      return localization != nullptr ? localization->CurrentLangID_TwoChars() : std::string();
    }
    // The desktop client is neither phone platform.
    case Method::Platform: return std::string("unknown");
    case Method::GroupForAbTest: {
      const ReroraABTests* tests = ReroraABTests::Instance();
      return tests != nullptr && text ? tests->GetGroupForAbTest(*text) : std::string();
    }
    case Method::OwnedQuantityForProduct: {
      const int32_t id = text ? ParseId(*text) : 0;
      // Id 0 is also what unreadable text parses to, so bad input answers 0 without a lookup.
      if (id <= 0 || player == nullptr) return 0;
      const std::optional<PlayerData::ProductInfo> owned = player->GetProductInfo(id);
      return owned ? owned->quantity : 0;
    }
    case Method::IsAppInstalled: return text && !text->empty() && PluginsUtils::IsAppInstalled(*text);
    case Method::UserDlp: return UserDlp();
    case Method::OwnedProducts: {
      if (!text) return false;
      for (const std::string& piece : SplitComma(*text)) {
        const int32_t id = ParseId(piece);
        // One bad or unowned piece decides the whole list: "20,abc" is false even when 20 is
        // owned.
        if (id <= 0 || !UserOwnsProduct(id)) return false;
      }
      return true;
    }
    case Method::OwnedAtLeastOneProduct: {
      if (!text) return false;
      for (const std::string& piece : SplitComma(*text)) {
        const int32_t id = ParseId(piece);
        // Unlike the check for all products, an unreadable piece is skipped here, so "abc,20" is
        // true when 20 is owned.
        if (id > 0 && UserOwnsProduct(id)) return true;
      }
      return false;
    }
    case Method::LastNotAffordableTierId: {
      const ReroraPromoManager* promotions = ReroraPromoManager::Get();
      return promotions != nullptr ? promotions->LastNotAffordableTierId : 0;
    }
    case Method::LastPurchasedProduct: return Vel_RuledActions::GameUtility::RuledActionData::CurrentPurchasedProductID().value_or(std::string());
    case Method::CanAffordSoftPurchase: {
      const ConfigurationManager* configuration = ConfigurationManager::Get();
      if (!text || configuration == nullptr || player == nullptr) return false;
      // The lookup may throw, and the catch keeps the exception from leaving the condition's
      // evaluation.
      try {
        const CostData cost = configuration->GetProductCost(*text);
        return player->CanAfford(static_cast<PlayerData::CurrencyType>(cost.currencyType()), cost.cost);
      } catch (const std::exception&) {
        // An id outside the catalogue cannot be afforded.
        return false;
      }
    }
  }
  return {};
}
