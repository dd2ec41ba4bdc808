/*
 * Shows one emote in a cell and reports taps without changing what is equipped. Setup takes the
 * config entry, draws header and marks, and asks the emote system for the asset with the cell as
 * requestor. The asset comes at once, later through OnEmoteReady, or in OnEnable after the cell
 * was off, and each way ends in ShowAsset. configData names the package being waited for, so the
 * old one is deregistered before the entry is replaced.
 */
#include "customization/emotes/UIEmoteItem.h"

#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/UICustomizeEmoteItem.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void UIEmoteItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("icon", icon);
  v.Field("loadingGo", loadingGo);
  v.Field("equippedGo", equippedGo);
  v.Field("lockedGo", lockedGo);
  v.Field("emoteHeader", emoteHeader);
  v.Field("colorSets", colorSets);
}

const engine::MessageTable& UIEmoteItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnItemClick", &UIEmoteItem::OnItemClick)});
  return table;
}

bool UIEmoteItem::Owned() const {
  const PlayerData* player = PlayerData::Instance();
  // Without an entry or player data the emote counts as not owned, so the cell is drawn locked.
  return configData && player != nullptr && player->OwnProduct(configData->id);
}

// The spinner's active state is the only loading flag; a cell without a spinner never counts as
// loading.
bool UIEmoteItem::Loading() const { return loadingGo && loadingGo->activeSelf(); }

void UIEmoteItem::Setup(int32_t emoteId, std::function<void(int32_t)> onClickCallback) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  callback_ = std::move(onClickCallback);
  const std::optional<EmoteConfigData> data = emotes.GetEmoteConfigData(emoteId);
  // Nothing but the callback has changed by now, so for an unknown id the cell keeps its emote and
  // goes on waiting for that package.
  if (!data) return;
  // A cell shown again for another emote stops waiting for the one before.
  if (configData && configData->id != emoteId) {
    if (!configData->packageName.empty()) emotes.DeregisterListener(configData->packageName, this);
    bundleData = nullptr;
  }
  emoteId_ = emoteId;
  configData = data;
  Show(equippedGo, emotes.IsEquipped(emoteId));
  const bool owned = Owned();
  UIEmoteHeader::SetupFor(emoteHeader.get(), colorSets, data->rarity, data->nameId, owned);
  Show(lockedGo, !owned);
  if (auto asset = emotes.GetEmoteAssetBundle(emoteId, this)) {
    ShowAsset(asset);
  } else {
    bundleData = nullptr;
    Show(loadingGo, true);
    if (icon) icon->SetEnabled(false);
  }
}

void UIEmoteItem::Refresh() { Setup(emoteId_, callback_); }

void UIEmoteItem::ShowAsset(const std::shared_ptr<EmoteScriptableBase>& asset) {
  bundleData = asset;
  UICustomizeEmoteItem::ShowEmoteIcon(icon.get(), loadingGo.get(), asset);
}

void UIEmoteItem::OnItemClick() {
  if (!configData || Loading()) return;
  // Ownership is asked last, so a tap on a locked emote has already gone through IsInputValid and
  // can hold up the next tap for a moment.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || !Owned()) return;
  // A copy: the owner's answer may set the cell up again, replacing the callback.
  if (const std::function<void(int32_t)> callback = callback_) callback(configData->id);
}

// A package with the assets dance and jig calls this twice; a cell whose tag is dance takes the
// first and drops the second.
void UIEmoteItem::OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& emoteData) {
  // A package may hold several emotes, and each of its assets is announced.
  if (!configData || !emoteData || bundleName != configData->packageName || emoteData->id != configData->tag) return;
  ShowAsset(emoteData);
}

void UIEmoteItem::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnItemClick(); });
}

// Switched off while loading, the cell left its package's waiting list.
void UIEmoteItem::OnEnable() {
  if (!configData || !Loading()) return;
  EmoteSystem& emotes = EmoteSystem::Instance();
  if (emotes.IsEmoteBundleLoaded(configData->id)) {
    // The bundle is already in memory, so no requestor is needed.
    ShowAsset(emotes.GetEmoteAssetBundle(configData->id, nullptr));
  } else if (!configData->packageName.empty()) {
    emotes.RegisterListener(configData->packageName, this);
  }
}

void UIEmoteItem::OnDisable() {
  // loadingGo is left active, and OnEnable reads that as still waiting.
  if (configData && !configData->packageName.empty())
    EmoteSystem::Instance().DeregisterListener(configData->packageName, this);
}

ENGINE_REGISTER_TYPE(UIEmoteItem, engine::MonoBehaviour);
