/*
 * Supplies fallback behaviour for the promotion system: actions, texts, countdowns, layout,
 * analytics, notification times and random numbers. Parts of it build on one another. The timer
 * has its pieces worded by the localization delegate, the manager's own or else a local default,
 * and the rule for displays that take the screen rests on the base class's walk over the active
 * scene. Purchase events are passed on to ActionManager, and addresses are checked before they
 * reach the platform's opener.
 */
#include "promotions/engine/DefaultDelegates.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "platform/TimeSpan.h"
#include "platform/UrlOpener.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/CyclicTable.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/SingleDisplayComponent.h"

namespace Quillon::PromoSystem {

// An enumerator added to the enum in the header has to be added here too, or it stays
// unregistered.
ENGINE_REGISTER_ENUM(DefaultPromotionLayoutDelegate::DefaultPromotionLayout, Badge, StartPagePopup, MiniBadge,
                     ShopOffersSection, Banner, GameplayPopup);

namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 12 gives "12" and 123 gives "123".
std::string TwoDigits(int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// ---------------------------------------------------------------- actions

bool DefaultActionDelegate::IsAllowedAddress(const std::string& url) {
  static const char* const allowed[] = {"https://", "market://", "itms-apps://"};
  for (const char* prefix : allowed) {
    const std::string p(prefix);
    if (url.size() > p.size() && url.compare(0, p.size(), p) == 0) return true;
  }
  return false;
}

// These two need the game's own screens and shop, so without a game delegate they answer Fail
// whatever the arguments.
ActionResult DefaultActionDelegate::RedirectToTarget(const std::string&, Offer*) { return ActionResult::Fail; }
ActionResult DefaultActionDelegate::Purchase(const std::string&) { return ActionResult::Fail; }

void DefaultActionDelegate::OnPurchaseComplete(const std::string& transactionId, bool success) {
  // A failed purchase takes the same way, with success false. "Purchase" and the transaction id
  // together name the action; OnPurchaseStarted uses the same pair, so the two must change
  // together.
  ActionManager::NotifySuccess("Purchase", transactionId, success);
}

void DefaultActionDelegate::OnPurchaseStarted(const std::string& transactionId) {
  ActionManager::DropWaitingActions("Purchase", transactionId);
}

ActionResult DefaultActionDelegate::OpenURL(const std::string& url) {
  // An empty address fails quietly, without the warning below.
  if (url.empty()) return ActionResult::Fail;
  // Offers come from downloaded campaigns: only web pages over TLS and store pages open.
  // The address is never logged: its query may carry a token.
  if (!IsAllowedAddress(url)) {
    engine::Debug::LogWarning("Promotion: an offer's address was refused (only https and store pages open)");
    return ActionResult::Fail;
  }
  platform::UrlOpener::Open(url);
  return ActionResult::Success;
}

std::optional<std::string> DefaultActionDelegate::MapActionTypeName(const std::optional<std::string>& actionType) {
  // A missing type stays missing, and a name not listed here is returned unchanged. The match is
  // exact, so "purchase" in lower case also just passes through.
  if (!actionType) return std::nullopt;
  if (*actionType == "RedirectToTarget") return std::string("redirect");
  if (*actionType == "Purchase") return std::string("purchase");
  if (*actionType == "OpenURL") return std::string("url");
  if (*actionType == "Dismiss") return std::string("dismiss");
  return actionType;
}

// ---------------------------------------------------------------- texts

std::string DefaultLocalizationDelegate::ReplaceString(const std::string& text, const std::vector<std::string>& replacements) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // With the replacements "a" and "b", the text "{1} of {9}" becomes "b of {9}": index 1 exists,
    // index 9 does not and so stays as written.
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      // Requires at least one character between the braces; "{}" would otherwise hand stoul an
      // empty string, and it would throw.
      if (close != std::string::npos && close > i + 1) {
        const std::string digits = text.substr(i + 1, close - i - 1);
        // Digits only, and at most five of them, so stoul can neither throw nor overflow; the
        // largest index read is 99999.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 6) {
          const size_t index = std::stoul(digits);
          if (index < replacements.size()) {
            out += replacements[index];
            // Jumps to the closing brace, and the loop's own step goes past it. The inserted text
            // is not scanned again, so a "{0}" inside a replacement stays literal.
            i = close;
            continue;
          }
        }
      }
    }
    // Also reached by a brace that opens no valid placeholder. Only that one character is copied
    // and the scan goes on behind it, so "{{0}" with "x" gives "{x".
    out += text[i];
  }
  return out;
}

// Collects the parts from the largest unit down, then keeps the first numberOfDateComponents of
// them: 3 hours, 5 minutes and 9 seconds with a limit of 2 read "03h 05m" in the default wording.
std::string DefaultTimerDelegate::GetTimeLeftString(platform::TimeSpan span, uint32_t numberOfDateComponents) {
  ILocalizationDelegate* texts = nullptr;
  // Lives until the function returns, so texts may point to it for the whole of the work below.
  DefaultLocalizationDelegate fallback;
  if (PromoManager* manager = PromoManager::Instance()) texts = manager->LocalizationDelegate();
  if (texts == nullptr) texts = &fallback;
  std::vector<std::string> parts;
  const double totalHours = span.TotalHours();
  // Below 100 hours days are not split off: 3 days and 2 hours read "74h". From 100 hours on the
  // span is split, and 100 hours itself gives "4d 04h".
  if (totalHours < 100) {
    parts.push_back(texts->ReplaceTimeStringHoursComponent(TwoDigits(static_cast<int64_t>(std::trunc(totalHours)))));
  } else {
    const int64_t days = span.Days();
    // More than six days are counted in weeks: 16 days give "2w 2d", and 14 days give just "2w",
    // as an empty day part is left out.
    if (days > 6) {
      parts.push_back(texts->ReplaceTimeStringWeeksComponent(std::to_string(days / 7)));
      if (days % 7 != 0) parts.push_back(texts->ReplaceTimeStringDaysComponent(std::to_string(days % 7)));
    } else if (days >= 1) {
      parts.push_back(texts->ReplaceTimeStringDaysComponent(std::to_string(days)));
    }
    // Zero hours are left out as well, so 5 days and 3 minutes with a limit of 2 read "5d 03m".
    if (span.Hours() > 0) parts.push_back(texts->ReplaceTimeStringHoursComponent(TwoDigits(span.Hours())));
  }
  parts.push_back(texts->ReplaceTimeStringMinutesComponent(TwoDigits(span.Minutes())));
  parts.push_back(texts->ReplaceTimeStringSecondsComponent(TwoDigits(span.Seconds())));
  // Minutes and seconds are pushed in both branches, so parts is never empty and front() is valid.
  // A limit of 0 acts like 1, and one that is too large gives all the parts.
  const size_t k = std::min<size_t>(numberOfDateComponents, parts.size());
  if (k < 2) return parts.front();
  std::string text = parts[0];
  for (size_t i = 1; i < k; ++i) text += " " + parts[i];
  return text;
}

// ---------------------------------------------------------------- layout

std::vector<IPromotionComponent*> PromoLayoutDelegate::GetIPromotionComponents() {
  std::vector<IPromotionComponent*> out;
  engine::Engine* current = engine::Engine::Current();
  if (current == nullptr) return out;
  // Before any scene loads, the objects of no scene stand for the active one.
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  const int32_t handle = active.IsValid() ? active.handle() : 0;
  const std::vector<engine::GameObject*> objects = current->gameObjects();
  for (engine::GameObject* root : objects) {
    // Only roots are taken here, because the search below covers their children; starting from
    // children too would list components more than once.
    if (root == nullptr || root->IsDestroyed() || root->transform()->parent() != nullptr) continue;
    if (root->sceneHandle() != handle || !root->activeInHierarchy()) continue;
    for (IPromotionComponent* component : root->GetComponentsInChildren<IPromotionComponent>()) out.push_back(component);
  }
  return out;
}

void PromoLayoutDelegate::RefreshPromotionComponents() {
  // The list is complete before the first Refresh, so a component that appears during the loop is
  // not visited. Those that are not a PromotionComponent are passed over.
  for (IPromotionComponent* component : GetIPromotionComponents())
    if (auto* display = dynamic_cast<PromotionComponent*>(component)) display->Refresh();
}

IPromotionComponent* PromoLayoutDelegate::GetActiveComponentWithName(const std::string& componentId,
                                                                     bool searchesAlsoComponentFamily) {
  for (IPromotionComponent* component : GetIPromotionComponents()) {
    const auto* behaviour = dynamic_cast<const engine::Behaviour*>(component);
    // A component that is not a Behaviour has no enabled state to ask for and counts as active.
    const bool activeAndEnabled = behaviour == nullptr || behaviour->isActiveAndEnabled();
    if (activeAndEnabled && component->PromotionComponentName() == componentId) return component;
    // Name and family are tested in the same pass, so a family match on an earlier component wins
    // over a name match on a later one.
    if (searchesAlsoComponentFamily && component->PromotionComponentFamily() == componentId) return component;
  }
  return nullptr;
}

namespace {

// Popups and carousels take the screen: one of them at a time.
bool TakesTheScreen(IPromotionComponent* component) {
  return dynamic_cast<SingleDisplayComponent*>(component) != nullptr || dynamic_cast<CyclicTable*>(component) != nullptr;
}

}  // namespace

bool DefaultPromotionLayoutDelegate::CanShowPromotionDisplayForComponent(IPromotionComponent* component) {
  // Displays that leave the screen free are allowed without a look at the others. So is null,
  // since both casts then fail.
  if (!TakesTheScreen(component)) return true;
  // The asking component is left out of the check; otherwise a carousel already on screen could
  // not switch to its next view.
  for (IPromotionComponent* other : GetIPromotionComponents())
    if (other != component && TakesTheScreen(other) && other->IsShowingDisplay()) return false;
  return true;
}

// ---------------------------------------------------------------- analytics

AnalyticsParameters DefaultHalvardDelegate::GenerateImpressionEventData(const std::string& offerId, const std::string& familyId,
                                                                       const std::string& subFamily,
                                                                       const std::string& generationType) {
  return {{keyOfferId, offerId}, {keyFamilyId, familyId}, {keySubFamilyId, subFamily}, {keyGenerationType, generationType}};
}

AnalyticsParameters DefaultHalvardDelegate::GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                                                  const std::string& subFamily, const std::string& generationType,
                                                                  const std::string& interactionType) {
  // Starts from the impression's list, so the four offer keys come first and in the same order in
  // both kinds of event.
  AnalyticsParameters data = GenerateImpressionEventData(offerId, familyId, subFamily, generationType);
  data.emplace_back(keyInteractionType, interactionType);
  return data;
}

AnalyticsParameters DefaultHalvardDelegate::GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                                                  const std::string& subFamily, const std::string& generationType,
                                                                  const std::string& actionId, const std::string& actionType,
                                                                  const std::string& actionTarget,
                                                                  const std::string& interactionType) {
  AnalyticsParameters data = GenerateImpressionEventData(offerId, familyId, subFamily, generationType);
  data.emplace_back(keyActionId, actionId);
  data.emplace_back(keyActionType, actionType);
  data.emplace_back(keyActionTarget, actionTarget);
  data.emplace_back(keyInteractionType, interactionType);
  return data;
}

// ---------------------------------------------------------------- notifications

int32_t DefaultNotificationDelegate::ForceDaytime(int32_t deltaSeconds) {
  const int32_t h = localNow().Add(platform::TimeSpan::FromSeconds(deltaSeconds)).Hour();
  const int32_t begin = ProhibitedTimeSpanBegin();
  const int32_t end = ProhibitedTimeSpanEnd();
  if (h > begin) return deltaSeconds - (h - begin - 1) * 3600;
  // For an arrival before the end of the quiet hours: with the end at 7, an arrival at 03:20 is
  // put off by 4 hours to 07:20.
  if (h < end) return deltaSeconds + (end - h) * 3600;
  return deltaSeconds;
}

int32_t DefaultNotificationDelegate::AddRandomHour(int32_t deltaSeconds) {
  // Its own generator: the engine's shared one is kept for the matches' draws.
  static std::mt19937 generator{std::random_device{}()};
  // Adds 0 to 3599 seconds, always less than a full hour: 7200 becomes something from 7200 to
  // 10799.
  return deltaSeconds + std::uniform_int_distribution<int32_t>(0, 3599)(generator);
}

// ---------------------------------------------------------------- data access

int32_t DefaultDataAccessImplementation::RandomInt(int32_t min, int32_t max) {
  // Its own generator, as the notifications' one; reversed bounds would make the draw undefined.
  static std::mt19937 generator{std::random_device{}()};
  if (max < min) std::swap(min, max);
  // Equal bounds are fine and give that one value. RandomInt(6, 1) has been swapped by now and
  // draws from 1 to 6.
  return std::uniform_int_distribution<int32_t>(min, max)(generator);
}

}  // namespace Quillon::PromoSystem
