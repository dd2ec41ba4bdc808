/*
 * Fills one row of the prize list, either with the unlimited attempts or with the VIP prizes of
 * one event. Setup keeps its input in cachedData and picks the branch; the prizes branch pairs
 * slots with products by index and hands each pair it keeps to ShowPrize. Art that belongs to the
 * event comes from HandleExtraDataSprite, which subscribes and requests the package when it is not
 * in memory, and its arrival runs Setup again on the cached input. The token extraDataToken_ is
 * nonzero just while that subscription stands.
 */
#include "events/panels/VipPassPrizesEventData.h"

#include <algorithm>

#include "config/records/SpecialEventDescription.h"
#include "core/StringUtils.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UIRotator.h"

ENGINE_REGISTER_TYPE(VipPassPrizesEventData, engine::MonoBehaviour);

const engine::Color VipPassPrizesEventData::unlimitedAttemptsTitleColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color VipPassPrizesEventData::prizesTitleColor{1.0f, 1.0f, 1.0f, 1.0f};

namespace {

// Coins and cash rewards name their currency by type; other rewards by id.
int32_t ProductIdOf(const SpecialEventReward& reward) {
  if (reward.type == SpecialEventReward::Type::Coins) return SpecialEventReward::kCoinsId;
  if (reward.type == SpecialEventReward::Type::Cash) return SpecialEventReward::kCashId;
  return reward.id;
}

void SetAmount(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Null when the handler, the database or the picture is missing; ShowPrize passes that null on to
// the icon.
std::shared_ptr<engine::Sprite> LoadingSprite() {
  if (DatabaseHandler::Instance() == nullptr) return nullptr;
  const std::shared_ptr<SpriteDatabase> sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  return sprites != nullptr ? sprites->Get("loading") : nullptr;
}

}  // namespace

void VipPassPrizesEventData::PrizeGraphicData::Fields(engine::FieldVisitor& v) {
  v.Field("root", root);
  v.Field("prizeAmount", prizeAmount);
  v.Field("icon", icon);
  v.Field("claim", claim);
  v.Field("rotatorEffect", rotatorEffect);
}

void VipPassPrizesEventData::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("titleGraphic", titleGraphic);
  v.Field("title", title);
  v.Field("element", element);
  v.Field("prizes", prizes);
}

// The subscribed callback holds a raw pointer to this row, so the subscription must end before the
// row does.
void VipPassPrizesEventData::OnDestroy() { StopWaitingForArt(); }

// A zero token means nothing is subscribed, so repeated calls return at once. The token is cleared
// even when the manager is already gone.
void VipPassPrizesEventData::StopWaitingForArt() {
  if (extraDataToken_ == 0) return;
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraDataToken_);
  extraDataToken_ = 0;
}

bool VipPassPrizesEventData::Setup(const std::optional<SetupData>& data) {
  if (!data) return false;
  // Stored before the branch because PackageOfRowEvent reads the event id from here. A redraw
  // passes this same object in, and assigning it to itself changes nothing.
  cachedData = data;
  if (data->type == SetupData::Type::UnlimitedAttempts) {
    SetupUnlimitedAttempts();
    return true;
  }
  return SetupPrizes(*data);
}

// Uses the first slot alone: its claim mark is shown, its amount hidden, and the other slots are
// destroyed.
void VipPassPrizesEventData::SetupUnlimitedAttempts() {
  if (titleGraphic) titleGraphic->SetActive(false);
  if (title) {
    title->SetText(LocalizationManager::Localized("vip_pass_panel_unlimited_attempts"));
    title->SetColor(unlimitedAttemptsTitleColor);
  }
  if (!prizes.empty()) {
    PrizeGraphicData& first = prizes.front();
    if (first.claim) first.claim->SetActive(true);
    if (first.prizeAmount) first.prizeAmount->gameObject()->SetActive(false);
    const UIData* data = UIData::Get();
    if (first.icon && data != nullptr) first.icon->SetSprite(data->infiniteLives);
    if (engine::GameObject* root = first.root.get()) {
      root->SetActive(true);
      engine::Transform* parent = root->transform()->parent();
      auto* group = parent != nullptr ? parent->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
      if (group != nullptr) {
        // Works on a copy of the padding, so the other sides keep their values and the group
        // learns of the change through SetPadding.
        engine::ui::RectOffset padding = group->padding();
        padding.top = 200;
        group->SetPadding(padding);
      }
    }
  }
  // The index is one above the slot, so slot 0 survives: with 3 slots, i is 3 and then 2,
  // destroying slots 2 and 1. An empty list never enters the loop.
  for (size_t i = prizes.size(); i > 1; --i) {
    if (engine::GameObject* root = prizes[i - 1].root.get()) engine::Destroy(root);
  }
  if (element) element->SetPreferredHeight(kUnlimitedAttemptsHeight);
}

bool VipPassPrizesEventData::SetupPrizes(const SetupData& data) {
  if (titleGraphic) titleGraphic->SetActive(true);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<SpecialEventDescription> event = events != nullptr ? events->GetEvent(data.eventId) : nullptr;
  // The title falls back in steps: the extra data's phase text, then the event's nameId, then an
  // empty id.
  std::string titleId = event != nullptr ? event->nameId.value_or("") : std::string();
  const std::string package = PackageOfRowEvent();
  std::shared_ptr<SpecialEventExtraDataSO> extra;
  // The title does not request the package itself. It takes the phase text when the package is
  // already there, or on a redraw that a prize's art brought about.
  if (events != nullptr && !package.empty() && events->GetExtraDataIfPresent(package, extra) && extra != nullptr) {
    const std::optional<std::string> phase = extra->GetLocalizationById("phase_text");
    if (phase && !phase->empty()) titleId = *phase;
  }
  if (title) {
    title->SetText(LocalizationManager::Localized(titleId));
    title->SetColor(prizesTitleColor);
  }
  bool showsSomething = false;
  // Counts down with i one above the slot, so the unsigned index cannot wrap. With 4 slots and 2
  // products, slots 3 and 2 are destroyed; products beyond the last slot are not drawn.
  for (size_t i = prizes.size(); i > 0; --i) {
    PrizeGraphicData& slot = prizes[i - 1];
    const bool exists = i - 1 < data.products.size();
    // Slots are not closed up: if products 0 and 2 can be claimed and product 1 cannot, slots 0
    // and 2 stay and slot 1 goes.
    if (!exists || (data.showOnlyProductsToClaim && !data.products[i - 1].canBeClaimed)) {
      if (engine::GameObject* root = slot.root.get()) engine::Destroy(root);
      continue;
    }
    const VipTournamentHandler::SpecialEventVipReward& product = data.products[i - 1];
    // The mark tells reached prizes from the rest, so it is left off when the row holds reached
    // prizes alone.
    ShowPrize(slot, product, !data.showOnlyProductsToClaim && product.canBeClaimed);
    showsSomething = true;
  }
  if (element) element->SetPreferredHeight(kPrizesHeight);
  // The generator relies on this false to add no height for a row that is going away.
  if (!showsSomething) {
    engine::Destroy(gameObject());
    return false;
  }
  return true;
}

// Draws one product into one slot. The plain quantity is written first as the default, and later
// steps replace it for the kinds that show no amount or a formatted one.
void VipPassPrizesEventData::ShowPrize(PrizeGraphicData& slot, const VipTournamentHandler::SpecialEventVipReward& product,
                                       bool claimMark) {
  if (slot.claim) slot.claim->SetActive(claimMark);
  SetAmount(slot.prizeAmount.get(), std::to_string(product.quantity));
  // Stops any turning left from an earlier draw that showed the loading picture; the branch below
  // starts it again if the art is still missing.
  if (slot.rotatorEffect) slot.rotatorEffect->rotationSpeed = 0.0f;
  const int32_t id = ProductIdOf(product);
  engine::ui::Image* icon = slot.icon.get();
  const bool byArt =
      PlayerData::ProductIsCustomizationItem(id) || PlayerData::ProductIsBallCustomization(id) || PlayerData::ProductIsEmote(id);
  if (byArt) {
    const std::optional<std::string> tag = SpecialEventProgressVipPrizeUI::ArtTagOf(id);
    // A kind the catalogue does not know keeps the slot as it stands.
    if (tag) {
      SetAmount(slot.prizeAmount.get(), "");
      const std::shared_ptr<engine::Sprite> sprite = HandleExtraDataSprite(*tag);
      if (icon != nullptr && sprite != nullptr) {
        icon->SetSprite(sprite);
        // The loading picture may have stopped at any angle, so the art is set upright again.
        icon->transform()->SetLocalRotation(engine::Quaternion::identity());
      } else {
        if (slot.rotatorEffect) slot.rotatorEffect->rotationSpeed = 100.0f;
        if (icon != nullptr) icon->SetSprite(LoadingSprite());
      }
    }
  } else if (PlayerData::ProductIsSticker(id)) {
    SetAmount(slot.prizeAmount.get(), "");
    const std::shared_ptr<engine::Sprite> sprite = HandleExtraDataSprite(std::to_string(id));
    // A sticker gets no loading picture: until its art comes the icon stays as it was, and the
    // redraw fills it in.
    if (icon != nullptr && sprite != nullptr) icon->SetSprite(sprite);
  } else if (const UIData* data = UIData::Get(); icon != nullptr && data != nullptr) {
    icon->SetSprite(data->GetSpriteById(id, product.quantity));
  }
  // Runs after the icon branches so that its text wins over the default: a bag with quantity 3
  // reads "x3", while currencies get their digits grouped.
  if (PlayerData::ProductIsBag(id)) {
    SetAmount(slot.prizeAmount.get(), "x" + std::to_string(product.quantity));
  } else if (PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id)) {
    SetAmount(slot.prizeAmount.get(), Quillon::Core::StringUtils::FormatGroupSeparator(product.quantity));
  }
  if (engine::GameObject* root = slot.root.get()) root->SetActive(true);
}

// An empty result stands for no manager, no cached input, an unknown event or an event without a
// package name.
std::string VipPassPrizesEventData::PackageOfRowEvent() const {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !cachedData) return "";
  const std::shared_ptr<SpecialEventDescription> event = events->GetEvent(cachedData->eventId);
  return event != nullptr ? event->extraDataPackageName.value_or("") : std::string();
}

// Returns the sprite at once when the package is in memory, and then neither subscribes nor
// requests. Otherwise null tells the caller to draw without it for now.
std::shared_ptr<engine::Sprite> VipPassPrizesEventData::HandleExtraDataSprite(const std::string& spriteTag) {
  const std::string package = PackageOfRowEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (package.empty() || events == nullptr) return nullptr;
  std::shared_ptr<SpecialEventExtraDataSO> extra;
  if (events->GetExtraDataIfPresent(package, extra) && extra != nullptr) return extra->GetSpriteById(spriteTag);
  // Not in memory yet: ask for it, and redraw the row when it comes.
  if (extraDataToken_ == 0) {
    // One subscription serves the whole row, since arrival redraws all of it: three prizes lacking
    // art subscribe once, though each still calls RequestPackage.
    extraDataToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> data) { OnExtraDataLoaded(name, data); });
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
  return nullptr;
}

void VipPassPrizesEventData::OnExtraDataLoaded(const std::string& packageName, std::shared_ptr<SpecialEventExtraDataSO>) {
  // The event reports packages by name, and those of other events must not redraw this row.
  if (packageName != PackageOfRowEvent()) return;
  // Ends the wait before redrawing, so that Setup finds a zero token and can subscribe afresh if
  // it has to.
  StopWaitingForArt();
  Setup(cachedData);
}
