/*
 * Binds a bracket row to one stage and drives its delayed animations. SetupItem is the way in: it
 * resets the widgets, reads the active event, fills prizes and profiles, applies the look that
 * depends on the stage and, after a win, queues the animation steps. The helpers share relations,
 * the reward lists and the show flags, so their order matters. Rows are reused, so work that
 * finishes later compares generation_ or the last requested picture address with the value it
 * started from, and gives up when they differ.
 */
#include "events/knockout/UIKnockoutMatchItem.h"

#include <exception>
#include <utility>

#include "config/records/SpecialEventDescription.h"
#include "core/Scheduler.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/knockout/UIKnockoutCupProgressPage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIKnockoutMatchItem, engine::MonoBehaviour);

namespace {

// Empty references are skipped, so a row wired with only some of its widgets still works.
// SetActive is called only when the state really changes.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Scale(const engine::Ref<engine::GameObject>& go, float s) {
  if (go) go->transform()->SetLocalScale({s, s, s});
}

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

// A player that is missing or has no clips is passed over, so a step's own Show calls still take
// effect without any animation.
void Play(engine::Animation* player, const char* clip) {
  if (player != nullptr && player->GetClipCount() > 0) player->Play(clip);
}

// Empty text is blank too: the search finds no other character and returns npos.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Visits the base class first and then the scene members. Run-time state such as relations or the
// reward lists is left out, because SetupItem works it out again for each element.
void UIKnockoutMatchItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("txtStageName", txtStageName);
  v.Field("vsBadge", vsBadge);
  v.Field("itemLinkRegular", itemLinkRegular);
  v.Field("activeMatchGlow", activeMatchGlow);
  v.Field("activeMatchGlowOutlineImage", activeMatchGlowOutlineImage);
  v.Field("activeMatchGlowImageOutline", activeMatchGlowImageOutline);
  v.Field("lockedMatchOverlay", lockedMatchOverlay);
  v.Field("lockedMatchOverlayImages", lockedMatchOverlayImages);
  v.Field("playerProfilePicCircle", playerProfilePicCircle);
  v.Field("playerProfilePicSprite", playerProfilePicSprite);
  v.Field("playerProfileEmpty", playerProfileEmpty);
  v.Field("playerLevelBadge", playerLevelBadge);
  v.Field("playerLevelText", playerLevelText);
  v.Field("opponentProfilePicCircle", opponentProfilePicCircle);
  v.Field("opponentProfilePicSprite", opponentProfilePicSprite);
  v.Field("opponentProfileEmpty", opponentProfileEmpty);
  v.Field("opponentLevelBadge", opponentLevelBadge);
  v.Field("opponentLevelText", opponentLevelText);
  v.Field("noRewardsText", noRewardsText);
  v.Field("freeRewardSection", freeRewardSection);
  v.Field("freeRewardCollected", freeRewardCollected);
  v.Field("freeRewardValueText", freeRewardValueText);
  v.Field("freeRewardIconSprite", freeRewardIconSprite);
  v.Field("vipRewardSection", vipRewardSection);
  v.Field("vipPadlock", vipPadlock);
  v.Field("vipRewardCollected", vipRewardCollected);
  v.Field("vipPadlockIcon", vipPadlockIcon);
  v.Field("vipPadlockGlowIcon", vipPadlockGlowIcon);
  v.Field("vipRewardValueText", vipRewardValueText);
  v.Field("vipRewardIconSprite", vipRewardIconSprite);
  v.Field("vipOnlyBG", vipOnlyBG);
  v.Field("vipAndFreeBG", vipAndFreeBG);
  v.Field("glowAnimation", glowAnimation);
  v.Field("vsBadgeAnimation", vsBadgeAnimation);
  v.Field("padlockAnimation", padlockAnimation);
  v.Field("rewardCollectedAnimation", rewardCollectedAnimation);
  v.Field("vipRewardCollectedAnimation", vipRewardCollectedAnimation);
  v.Field("lockedMatchOverlayAnimation", lockedMatchOverlayAnimation);
  v.Field("animationDelay", animationDelay);
}

void UIKnockoutMatchItem::OnDestroy() {
  // Steps still waiting in the scheduler now carry an old generation and do nothing when their
  // time comes.
  ++generation_;
  // The subscribed lambda holds a bare this, so it must be removed before the row's memory goes.
  // The manager may already be gone at that point, hence the null check.
  if (vipRegistered_) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnVipPassBought.Unsubscribe(vipToken_);
    vipRegistered_ = false;
  }
}

std::string UIKnockoutMatchItem::BagQuantityText(int32_t quantity) {
  return quantity < 2 ? std::string() : std::to_string(quantity) + "x ";
}

// The large scale needs both conditions: one bag alone gives 1.8, while three bags, or one bag
// beside a prize of the other kind, give 1.25.
float UIKnockoutMatchItem::BagScale(int32_t quantity, bool haveVipAndFree) {
  return quantity == 1 && !haveVipAndFree ? XBagScaleBig : XBagScaleRegular;
}

// hasIcon says that the reward is of a kind this row can show, not that a sprite was found:
// without UIData, coins still return their text and hasIcon with a null icon. Any other kind
// returns the empty look, which SetupRewardItem skips.
UIKnockoutMatchItem::RewardLook UIKnockoutMatchItem::GetRewardQuantityAndIcon(const SpecialEventReward& reward) {
  RewardLook look;
  const UIData* data = UIData::Get();
  if (reward.type == SpecialEventReward::Type::Coins) {
    // The quantity passed is a fixed 1, so the icon stays the same however many coins are won; the
    // amount appears only in the text.
    look.icon = data != nullptr ? data->GetSoftCurrencyIconByQuantity(1) : nullptr;
    look.text = std::to_string(reward.quantity);
    look.hasIcon = look.isCoins = true;
  } else if (reward.type == SpecialEventReward::Type::Cash) {
    look.icon = data != nullptr ? data->GetHardCurrencyIconByQuantity(1) : nullptr;
    look.text = std::to_string(reward.quantity);
    look.hasIcon = true;
  } else if (PlayerData::ProductIsBag(reward.id)) {
    // The hook may be unset, and it may not know the bag. Either way the look stays empty and the
    // reward is not shown.
    const auto& category = UIData::hooks().bagCategory;
    const auto found = category ? category(reward.id) : std::nullopt;
    if (found) {
      look.icon = data != nullptr ? data->GetBagSprite(*found) : nullptr;
      look.text = BagQuantityText(reward.quantity);
      look.hasIcon = look.isBag = true;
    }
  }
  return look;
}

// Can be called again and again on the same row. Everything taken from the previous element is
// cleared or replaced before the new one is shown.
void UIKnockoutMatchItem::SetupItem(const UIKnockoutMatchElementData& elementData) {
  // Animations still pending belong to the element this row showed before.
  ++generation_;
  setupElementData = elementData;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // The win flag is read once here and kept for the whole set-up, since the callback queued by
  // Animate clears it in the manager later.
  needAnimate = events != nullptr && events->IsLastGameWon();
  freeRewards.clear();
  vipRewards.clear();
  activeEvent = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Runs before the early return below, so a row without an active event shows the neutral look
  // and not its previous stage.
  ResetMatchItemComponents();
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  try {
    // One subscription serves the row for its whole life. Subscribing at each set-up would make a
    // reused row react several times to one purchase and would lose the earlier tokens.
    if (!vipRegistered_) {
      vipToken_ = events->OnVipPassBought.Subscribe([this] { OnVipPassBought(); });
      vipRegistered_ = true;
    }
    // RetrieveEventInfo comes first because the others read relations and playerHasVipPass.
    // SetupStageDependentComponents comes after SetupRewards because it needs the show flags and
    // may shrink the collected marks that SetupRewards has just turned on.
    RetrieveEventInfo();
    SetupRewards();
    SetupPlayerProfile();
    SetupOppositeProfile();
    SetupStageDependentComponents();
    // Labels count down to the final: with four stages, position 0 reads tournament_stage_3 and
    // position 3 reads tournament_stage_0.
    const int32_t n = static_cast<int32_t>(activeEvent->thisEvent->stages.size());
    if (txtStageName) {
      txtStageName->SetText(
          UIDynamic::LocalizedText("tournament_stage_" + std::to_string(n - 1 - setupElementData.stage)));
    }
    if (needAnimate) Animate();
  } catch (const std::exception& error) {
    // A failure is logged and goes no further, so one bad row does not stop its caller. Whatever
    // was filled in before the throw stays on the row.
    engine::Debug::LogError(std::string("Exception thrown while setting up MatchItem: ") + error.what());
  }
}

// Restores scales and alphas as well as visibility, since a reused row can carry changed values,
// such as the scale of 0 that a collected mark gets before it grows. The overlay, link and padlock
// start visible; later steps hide them where the stage or the pass calls for it.
void UIKnockoutMatchItem::ResetMatchItemComponents() {
  if (vsBadge) Scale(vsBadge, 1.0f);
  Show(vsBadge, false);
  for (const auto& image : lockedMatchOverlayImages) SetAlpha(image.get(), 0.62f);
  Show(lockedMatchOverlay, true);
  Scale(freeRewardCollected, 1.0f);
  Scale(vipRewardCollected, 1.0f);
  Show(freeRewardCollected, false);
  Show(vipRewardCollected, false);
  SetAlpha(activeMatchGlowOutlineImage.get(), 1.0f);
  if (engine::ui::Outline* outline = activeMatchGlowImageOutline.get()) outline->effectColor.a = 0.55f;
  Show(activeMatchGlow, false);
  Show(freeRewardSection, false);
  Show(vipRewardSection, false);
  Show(vipOnlyBG, false);
  Show(vipAndFreeBG, false);
  Show(itemLinkRegular, true);
  Scale(vipPadlockIcon, 0.4f);
  Scale(vipPadlockGlowIcon, 0.5f);
  Show(vipPadlock, true);
  showVipReward = showFreeReward = false;
  // The last element's opponent is no longer asked for: a cached default
  // picture answers at once and must not be taken for a late one.
  lastOpponentAvatarRequestUrl.clear();
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  if (cache == nullptr || connection == nullptr) return;
  const std::string url = connection->GetDefaultAvatarUrl();
  if (url.empty()) return;
  engine::Ref<UIKnockoutMatchItem> self(this);
  // SetupItem has already raised the counter, so this value belongs to the current element, and a
  // default picture that arrives after the next set-up is ignored.
  const uint64_t asked = generation_;
  cache->GetSpriteFromCache(
      url, "p", -1,
      [self, asked](const std::shared_ptr<engine::Sprite>& sprite, const std::string&) {
        UIKnockoutMatchItem* row = self.get();
        // A picture of the opponent may have arrived first for this set-up.
        if (row == nullptr || row->generation_ != asked || !row->lastOpponentAvatarRequestUrl.empty()) return;
        if (row->opponentProfilePicSprite) row->opponentProfilePicSprite->SetSprite(sprite);
      },
      [](const std::string&) {});
}

// Needs activeEvent and its thisEvent to be non-null, which SetupItem has checked. The manager is
// looked up again, and without one the player counts as having no pass.
void UIKnockoutMatchItem::RetrieveEventInfo() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  playerHasVipPass = events != nullptr && events->HasVipPass(activeEvent->thisEventId);
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  itemStage = description.GetStageByPosition(setupElementData.stage);
  relations.position = setupElementData.stage;
  relations.current = UIKnockoutCupProgressPage::CurrentStagePosition(*activeEvent);
  currentPlayerStage = description.GetStageByPosition(relations.current);
}

void UIKnockoutMatchItem::SetupRewards() {
  const int32_t p = setupElementData.stage;
  const bool played = relations.IsStageAlreadyPlayed();
  // Turns an absent reward list into an empty one, so the code below needs to test only for
  // emptiness.
  const auto take = [](const ActiveEventState::Rewards& rewards) {
    return rewards ? *rewards : std::vector<SpecialEventReward>();
  };
  vipRewards = take(activeEvent->GetVipRewards(p, false));
  freeRewards = take(activeEvent->GetRewards(p, false));
  // A played stage takes its prizes from the Prev lists. Without the pass the VIP list keeps the
  // ordinary prizes, so the row still shows, behind the padlock, what the pass would give.
  if (played) {
    freeRewards = take(activeEvent->GetRewardsPrev(p, false));
    if (playerHasVipPass) vipRewards = take(activeEvent->GetVipRewardsPrev(p, false));
  }
  const bool haveVipAndFree = !freeRewards.empty() && !vipRewards.empty();
  showFreeReward = SetupRewardItem(haveVipAndFree, freeRewards, freeRewardIconSprite.get(), freeRewardValueText.get());
  showVipReward = SetupRewardItem(haveVipAndFree, vipRewards, vipRewardIconSprite.get(), vipRewardValueText.get());
  if (showVipReward) {
    Show(vipRewardSection, true);
    // The free mark needs only a played stage; the VIP mark needs the pass as well, because
    // without it nothing was collected.
    if (played && playerHasVipPass) Show(vipRewardCollected, true);
  }
  if (showFreeReward) {
    Show(freeRewardSection, true);
    if (played) Show(freeRewardCollected, true);
  }
  // Free prizes alone get neither of these backgrounds.
  if (showVipReward) Show(showFreeReward ? vipAndFreeBG : vipOnlyBG, true);
}

// A section has one icon and one text, so each reward that can be shown overwrites the one before
// and the last one stays visible. Returns false when none can be shown; the widgets are then
// untouched and the caller leaves the section hidden.
bool UIKnockoutMatchItem::SetupRewardItem(bool haveVipAndFree, const std::vector<SpecialEventReward>& rewards,
                                          engine::ui::Image* sprite, engine::ui::Text* value) {
  bool any = false;
  for (const SpecialEventReward& reward : rewards) {
    const RewardLook look = GetRewardQuantityAndIcon(reward);
    if (!look.hasIcon) continue;
    any = true;
    if (sprite != nullptr) {
      sprite->SetSprite(look.icon);
      // Scale and aspect go back to plain values first, or a coin icon could keep the 1.8 left by
      // a bag shown here earlier.
      sprite->gameObject()->transform()->SetLocalScale({1, 1, 1});
      sprite->SetPreserveAspect(false);
      if (look.isCoins) {
        sprite->SetPreserveAspect(true);
      } else if (look.isBag) {
        const float s = BagScale(reward.quantity, haveVipAndFree);
        sprite->gameObject()->transform()->SetLocalScale({s, s, 1});
      }
    }
    if (value != nullptr) {
      // A single bag has no count text, so the whole text object is hidden; a later reward with
      // text turns it on again.
      const bool shown = !Blank(look.text);
      value->SetText(shown ? look.text : std::string());
      if (value->gameObject()->activeSelf() != shown) value->gameObject()->SetActive(shown);
    }
  }
  return any;
}

// Starts from the placeholder and reveals the player on the rows up to the current stage: with
// current 2, positions 0 to 2 show the player and position 3 keeps the placeholder. Without
// PlayerData the circle and badge still appear, with their contents unchanged.
void UIKnockoutMatchItem::SetupPlayerProfile() {
  Show(playerProfileEmpty, true);
  Show(playerLevelBadge, false);
  if (!relations.CanShowPlayerProfile()) return;
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr) {
    if (playerProfilePicSprite && player->userData.avatar) playerProfilePicSprite->SetSprite(player->userData.avatar);
    if (playerLevelText) playerLevelText->SetText(std::to_string(player->userData.level()));
  }
  Show(playerProfilePicCircle, true);
  Show(playerLevelBadge, true);
  Show(playerProfileEmpty, false);
}

void UIKnockoutMatchItem::SetupOppositeProfile() {
  lastOpponentAvatarRequestUrl.clear();
  Show(opponentProfileEmpty, true);
  Show(opponentLevelBadge, false);
  if (!relations.IsStageAlreadyPlayed()) return;
  const std::string& id = setupElementData.opponentUserId;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  // A bot or a blank id makes no request, so the address stays empty and the default picture asked
  // for during the reset may stand.
  if (!Blank(id) && id != "bot" && cache != nullptr && connection != nullptr) {
    int32_t size = 0;
    // Stored in the member before the request is made, because the cache can answer inside the
    // call and the callback accepts a picture only if the member still matches.
    lastOpponentAvatarRequestUrl = connection->GetAvatarUrl(id, size, ServerConnection::AvatarUrlSizeTier::Default);
    engine::Ref<UIKnockoutMatchItem> self(this);
    const std::string asked = lastOpponentAvatarRequestUrl;
    if (!asked.empty()) {
      cache->GetSpriteFromCache(
          asked, "t", size,
          [self, asked](const std::shared_ptr<engine::Sprite>& sprite, const std::string&) {
            UIKnockoutMatchItem* row = self.get();
            // An older request's picture is dropped.
            if (row == nullptr || row->lastOpponentAvatarRequestUrl != asked) return;
            if (row->opponentProfilePicSprite) row->opponentProfilePicSprite->SetSprite(sprite);
            Show(row->opponentProfileEmpty, false);
          },
          [](const std::string&) {});
    }
  }
  // Level 0 stands for an unknown level and is shown as a question mark.
  if (opponentLevelText) {
    const uint32_t level = setupElementData.opponentLevel;
    opponentLevelText->SetText(level == 0 ? std::string("?") : std::to_string(level));
  }
  Show(opponentProfilePicCircle, true);
  Show(opponentLevelBadge, true);
  Show(opponentProfileEmpty, false);
}

// Sets the look at rest, or after a win the look from which the animations start. With current 2
// and a win, row 1 still has the glow and badge while row 2 is still locked; without a win, row 2
// gets them at once and is unlocked.
void UIKnockoutMatchItem::SetupStageDependentComponents() {
  Show(itemLinkRegular, !relations.IsFirstStage());
  if (playerHasVipPass) Show(vipPadlock, false);
  Show(noRewardsText, !showFreeReward && !showVipReward);
  if (relations.IsStageAlreadyPlayed()) Show(lockedMatchOverlay, false);
  if (needAnimate) {
    if (relations.IsStageLastPlayed()) {
      Show(activeMatchGlow, true);
      Show(vsBadge, true);
      // The marks stay active at scale 0 rather than hidden, ready for the expand steps to bring
      // them in.
      Scale(freeRewardCollected, 0.0f);
      Scale(vipRewardCollected, 0.0f);
    } else if (relations.IsStageToBePlayed()) {
      Show(activeMatchGlow, false);
      Show(vsBadge, false);
      Show(lockedMatchOverlay, true);
    }
  } else if (relations.IsStageToBePlayed()) {
    Show(activeMatchGlow, true);
    Show(vsBadge, true);
    Show(lockedMatchOverlay, false);
  }
}

// Captures the generation at the time of the call, so it must run after SetupItem has raised it. A
// step queued under generation 4 is dropped once another set-up makes it 5.
void UIKnockoutMatchItem::Schedule(void (UIKnockoutMatchItem::*step)(), float delay) {
  engine::Ref<UIKnockoutMatchItem> self(this);
  const uint64_t generation = generation_;
  Scheduler::Add(
      [self, generation, step] {
        UIKnockoutMatchItem* row = self.get();
        if (row != nullptr && row->generation_ == generation) (row->*step)();
      },
      delay);
}

// The row just won gives up its badge and glow while the next row gains them, after the same
// delay, so the two changes run together. Other rows queue no step of their own, but they still
// log and queue the clearing of the flag.
void UIKnockoutMatchItem::Animate() {
  if (!needAnimate) return;
  std::string line = "Animatin Stage '" + std::to_string(itemStage != nullptr ? itemStage->stageId : 0) + "'";
  if (relations.IsStageLastPlayed()) {
    line += " as Stage last played";
    Schedule(&UIKnockoutMatchItem::Shrink_VsBadge, animationDelay);
    Schedule(&UIKnockoutMatchItem::FadeOut_Glow, animationDelay);
    Schedule(&UIKnockoutMatchItem::Expand_RewardCollected, animationDelay);
    if (playerHasVipPass) Schedule(&UIKnockoutMatchItem::Expand_VipRewardCollected, animationDelay);
  } else if (relations.IsStageToBePlayed()) {
    line += " as Stage to be played";
    Schedule(&UIKnockoutMatchItem::Expand_VsBadge, animationDelay);
    Schedule(&UIKnockoutMatchItem::FadeIn_Glow, animationDelay);
    Schedule(&UIKnockoutMatchItem::FadeOut_LockedMathShadow, animationDelay);
  }
  engine::Debug::Log(line);
  // The flag is cleared after the delay, not at once, so other rows set up in the meantime still
  // see the win. The callback captures nothing and therefore runs even if this row is reused or
  // destroyed; when several rows queue it, the first to run clears the flag and the rest find
  // nothing to do.
  Scheduler::Add(
      [] {
        if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events && events->IsLastGameWon()) {
          events->ResetIsLastGameWon();
        }
      },
      animationDelay);
}

// Relies on relations from the latest SetupItem. With the default delay of 1 second the padlock
// shrinks at 1.0 and, on a played row, the mark grows at 1.5, so the prize is unlocked before it
// is marked as collected.
void UIKnockoutMatchItem::OnVipPassBought() {
  Schedule(&UIKnockoutMatchItem::Shrink_VipPadlock, animationDelay);
  // Shown at scale 0 straight away, so the mark is active but not visible until its step runs.
  if (relations.IsStageAlreadyPlayed()) {
    Show(vipRewardCollected, true);
    Scale(vipRewardCollected, 0.0f);
    Schedule(&UIKnockoutMatchItem::Expand_VipRewardCollected, animationDelay + 0.5f);
  }
}

// The glow must be activated first, since SetupStageDependentComponents hid it on the row that is
// about to be played.
void UIKnockoutMatchItem::FadeIn_Glow() {
  Show(activeMatchGlow, true);
  Play(glowAnimation.get(), "KnockoutItemGlow_FadeIn");
}
void UIKnockoutMatchItem::FadeOut_Glow() {
  Show(activeMatchGlow, true);
  Play(glowAnimation.get(), "KnockoutItemGlow_FadeOut");
}
// Needs no Show: the overlay was left active for this row when the set-up prepared the animation.
void UIKnockoutMatchItem::FadeOut_LockedMathShadow() {
  Play(lockedMatchOverlayAnimation.get(), "KnockoutItemLockedShadow_FadeOut");
}
void UIKnockoutMatchItem::Expand_RewardCollected() {
  Play(rewardCollectedAnimation.get(), "KnockoutRewardCollected_Expand");
}
// Reached in two ways: from Animate when the pass was already held at set-up, and from
// OnVipPassBought when it is bought while the row is on screen.
void UIKnockoutMatchItem::Expand_VipRewardCollected() {
  Play(vipRewardCollectedAnimation.get(), "KnockoutRewardCollected_Expand");
}
void UIKnockoutMatchItem::Shrink_VipPadlock() { Play(padlockAnimation.get(), "KnockoutRewardVipPadlock_Shrink"); }
void UIKnockoutMatchItem::Shrink_VsBadge() {
  Show(vsBadge, true);
  Play(vsBadgeAnimation.get(), "KnockoutItemVSBadge_Shrink");
}
// Activating the badge here, and not only through the clip, makes it appear even on a row that has
// no animation wired.
void UIKnockoutMatchItem::Expand_VsBadge() {
  Show(vsBadge, true);
  Play(vsBadgeAnimation.get(), "KnockoutItemVSBadge_Expand");
}
