/*
 * Fills one emote cell from the emote system and toggles the emote when the cell is tapped. Setup
 * records the config entry in shown_, draws header and marks, and asks for the asset with the cell
 * as requestor; if it is not in memory, the spinner runs until OnEmoteReady brings it or OnEnable
 * picks it up. The active state of loadingGo doubles as the loading flag that taps and OnEnable
 * read. shown_ also names the package the cell listens to, so Setup deregisters before replacing
 * it.
 */
#include "customization/emotes/UICustomizeEmoteItem.h"

#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void UICustomizeEmoteItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("icon", icon);
  v.Field("loadingGo", loadingGo);
  v.Field("equippedGo", equippedGo);
  v.Field("lockedGo", lockedGo);
  v.Field("notificationBadgeGo", notificationBadgeGo);
  v.Field("emoteHeader", emoteHeader);
  v.Field("colorSets", colorSets);
}

// Adds OnItemClick to the base class's messages, so a tap can arrive by name as well as through
// the listener added in Awake.
const engine::MessageTable& UICustomizeEmoteItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnItemClick", &UICustomizeEmoteItem::OnItemClick)});
  return table;
}

bool UICustomizeEmoteItem::Usable() const {
  if (!shown_) return false;
  const PlayerData* player = PlayerData::Instance();
  // A default emote is usable without being owned; any other needs player data that has its id.
  return shown_->isDefault || (player != nullptr && player->OwnProduct(shown_->id));
}

void UICustomizeEmoteItem::Setup(int32_t emoteId, std::function<void(int32_t)> onClickCallback) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  // A recycled cell stops waiting for the emote it showed before.
  if (shown_) emotes.DeregisterListener(shown_->packageName, this);
  callback_ = std::move(onClickCallback);
  const std::optional<EmoteConfigData> data = emotes.GetEmoteConfigData(emoteId);
  // An unknown id leaves shown_, header and marks as they were, though the callback is already the
  // new one.
  if (!data) return;
  if (!shown_ || shown_->id != emoteId) asset_ = nullptr;
  emoteId_ = emoteId;
  shown_ = data;
  const bool equipped = emotes.IsEquipped(emoteId);
  Show(equippedGo, equipped);
  UIEmoteHeader::SetupFor(emoteHeader.get(), colorSets, data->rarity, data->nameId, Usable());
  Show(lockedGo, !Usable());
  if (auto asset = emotes.GetEmoteAssetBundle(emoteId, this)) {
    ShowAsset(asset);
  } else {
    asset_ = nullptr;
    Show(loadingGo, true);
    if (icon) icon->SetEnabled(false);
  }
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  // The equipped mark takes precedence: a listed emote that is also equipped gets no badge.
  Show(notificationBadgeGo, prefs != nullptr && prefs->ItemIsInList(emoteId) && !equipped);
}

// Setup takes the callback by value, so callback_ is copied before it is overwritten.
void UICustomizeEmoteItem::Refresh() { Setup(emoteId_, callback_); }

void UICustomizeEmoteItem::ShowEmoteIcon(engine::ui::Image* icon, engine::GameObject* loading,
                                         const std::shared_ptr<EmoteScriptableBase>& asset) {
  // The spinner goes before the icon is checked, because its active state would block taps even in
  // a cell without an icon.
  if (loading != nullptr && loading->activeSelf()) loading->SetActive(false);
  if (icon == nullptr) return;
  // Always replaced: a recycled cell must not keep the picture of the emote it
  // showed before. An asset without a picture leaves the name alone, not a blank square.
  icon->SetSprite(asset ? asset->icon : nullptr);
  icon->SetEnabled(icon->sprite() != nullptr);
}

void UICustomizeEmoteItem::ShowAsset(const std::shared_ptr<EmoteScriptableBase>& asset) {
  asset_ = asset;
  ShowEmoteIcon(icon.get(), loadingGo.get(), asset);
}

void UICustomizeEmoteItem::OnItemClick() {
  if (!shown_ || (loadingGo && loadingGo->activeSelf())) return;
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || !Usable()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  const int32_t id = shown_->id;
  // Toggling comes first, so the callback already sees the new equipped state; the refresh at the
  // end redraws this cell's marks from it.
  EmoteSystem::Instance().ToggleEmote(id);
  if (callback_) callback_(id);
  Refresh();
}

void UICustomizeEmoteItem::OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& data) {
  // Only this cell's emote: a package holds several, and a recycled cell may
  // still hear of the one it showed before.
  if (!shown_ || !data || bundleName != shown_->packageName || data->id != shown_->tag) return;
  ShowAsset(data);
}

void UICustomizeEmoteItem::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnItemClick(); });
}

// Switched off while loading, the cell left its package's waiting list: it
// waits again, or shows the asset that came in the meantime.
void UICustomizeEmoteItem::OnEnable() {
  if (!shown_ || !loadingGo || !loadingGo->activeSelf()) return;
  EmoteSystem& emotes = EmoteSystem::Instance();
  if (emotes.IsEmoteBundleLoaded(shown_->id)) {
    // The bundle is in memory, so no requestor is passed and the cell does not wait.
    ShowAsset(emotes.GetEmoteAssetBundle(shown_->id, nullptr));
  } else if (!shown_->packageName.empty()) {
    emotes.RegisterListener(shown_->packageName, this);
  }
}

void UICustomizeEmoteItem::OnDisable() {
  // The spinner stays as it is, which is how OnEnable knows that the cell was still waiting.
  if (shown_) EmoteSystem::Instance().DeregisterListener(shown_->packageName, this);
}

ENGINE_REGISTER_TYPE(UICustomizeEmoteItem, engine::MonoBehaviour);
