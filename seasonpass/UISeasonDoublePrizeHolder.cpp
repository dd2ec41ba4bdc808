/*
 * Gives two prizes a single status and moves their shared layers to it. Setup reduces the current
 * and the previous statuses to one each through GetCommonState, then sets the layers directly when
 * the two match or plays a transition on animationQueue when they differ. Both ways finish a
 * claimable frame by calling OnAnimationEnded on claimableAnimationHolder. OnDisable stops the
 * queue and hides the layers, so after that the frame needs a new Setup.
 */
#include "seasonpass/UISeasonDoublePrizeHolder.h"

#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonItemAnimationHolder.h"
#include "seasonpass/UISeasonItemExclusiveText.h"
#include "ui/widgets/AnimationQueue.h"

ENGINE_REGISTER_TYPE(UISeasonDoublePrizeHolder, engine::MonoBehaviour);

void UISeasonDoublePrizeHolder::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("animationQueue", animationQueue);
  v.Field("claimableAnimationHolder", claimableAnimationHolder);
  v.Field("claimedAnimationHolder", claimedAnimationHolder);
  v.Field("lockedAnimationHolder", lockedAnimationHolder);
  v.Field("exclusiveText", exclusiveText);
  v.Field("bubbleAnimationHolder", bubbleAnimationHolder);
  v.Field("lockeRect", lockeRect);
}

// LOCKED on either side wins; CLAIMED and UNCLAIMABLE hold just when both agree, and every other
// mix is CLAIMABLE. CLAIMED with UNCLAIMABLE therefore gives CLAIMABLE, as does CLAIMED with
// CLAIMABLE.
UISeasonDoublePrizeHolder::Status UISeasonDoublePrizeHolder::GetCommonState(Status a, Status b) {
  if (a == Status::LOCKED || b == Status::LOCKED) return Status::LOCKED;
  switch (a) {
    case Status::CLAIMED: return b == Status::CLAIMED ? Status::CLAIMED : Status::CLAIMABLE;
    case Status::UNCLAIMABLE: return b == Status::UNCLAIMABLE ? Status::UNCLAIMABLE : Status::CLAIMABLE;
    default: return Status::CLAIMABLE;
  }
}

void UISeasonDoublePrizeHolder::Setup(const UISeasonItemData& data, Status prevItemStatus,
                                      const UISeasonItemData& dataItem2, Status prevItem2Status) {
  // Hidden up front because SetItemStatusWithoutTransitions switches the other two layers off but
  // not this one; a glow from an earlier status would stay.
  if (claimableAnimationHolder) claimableAnimationHolder->SetContainerActive(false);
  const Status current = GetCommonState(data.itemStatus, dataItem2.itemStatus);
  const Status previous = GetCommonState(prevItemStatus, prevItem2Status);
  if (lockeRect) lockeRect->SetActive(current == Status::UNCLAIMABLE);
  using T = UISeasonItemData::UISeasonItemType;
  if (data.itemType == T::ITEM || dataItem2.itemType == T::ITEM) {
    // Rebuilt from empty so nothing of an earlier rank remains. A non-empty text of the first
    // prize wins; otherwise the second's is taken, which may be absent.
    mergedData = UISeasonItemData();
    mergedData.itemStatus = current;
    mergedData.exclusiveText =
        data.exclusiveText.has_value() && !data.exclusiveText->empty() ? data.exclusiveText : dataItem2.exclusiveText;
    if (UISeasonItemExclusiveText* tag = exclusiveText.get()) {
      tag->gameObject()->SetActive(true);
      tag->Setup(mergedData);
    }
  } else if (exclusiveText) {
    exclusiveText->gameObject()->SetActive(false);
  }
  // Only a change of the common status is animated. Claiming one of two CLAIMABLE prizes gives
  // CLAIMED with CLAIMABLE, which is still CLAIMABLE, so no transition plays until the second is
  // claimed.
  if (current == previous) {
    SetItemStatusWithoutTransitions(current);
  } else {
    if (animationQueue) animationQueue->StopQueue();
    SetItemStatusWithTransitions(current, previous);
  }
}

void UISeasonDoublePrizeHolder::SetItemStatusWithoutTransitions(Status status) {
  if (lockedAnimationHolder) lockedAnimationHolder->SetContainerActive(status == Status::LOCKED);
  if (claimedAnimationHolder) claimedAnimationHolder->SetContainerActive(status == Status::CLAIMED);
  if (status == Status::CLAIMABLE && claimableAnimationHolder) claimableAnimationHolder->OnAnimationEnded();
}

// Collects the animations of one status change, leaving out missing layers and null animations.
// floatAfter records that the change ends in CLAIMABLE, so the claimable layer's OnAnimationEnded
// must follow once the queue is done.
void UISeasonDoublePrizeHolder::SetItemStatusWithTransitions(Status current, Status previous) {
  AnimationQueue* queue = animationQueue.get();
  std::vector<engine::Animation*> sequence;
  bool floatAfter = false;
  auto add = [&sequence](engine::Animation* a) {
    if (a != nullptr) sequence.push_back(a);
  };
  if (previous == Status::LOCKED && (current == Status::CLAIMABLE || current == Status::UNCLAIMABLE)) {
    if (lockedAnimationHolder) add(lockedAnimationHolder->GetExitAnimation());
    floatAfter = current == Status::CLAIMABLE;
  } else if (previous == Status::CLAIMABLE && current == Status::CLAIMED) {
    if (lockedAnimationHolder && lockedAnimationHolder->container) lockedAnimationHolder->container->SetActive(false);
    if (claimableAnimationHolder && claimableAnimationHolder->container)
      claimableAnimationHolder->container->SetActive(false);
    // The tag stays through the claim when the merged data carries an exclusive text.
    if (exclusiveText && !(mergedData.exclusiveText && !mergedData.exclusiveText->empty()))
      exclusiveText->gameObject()->SetActive(false);
    if (claimedAnimationHolder) {
      if (claimedAnimationHolder->container) claimedAnimationHolder->container->SetActive(true);
      add(claimedAnimationHolder->GetEnterAnimation());
    }
    // The sound follows the claimable layer's exit.
    SeasonSounds::PlayDelayed("sent_gift", claimableAnimationHolder ? claimableAnimationHolder->ExitLength() : 0.0f);
  } else if (previous == Status::UNCLAIMABLE && current == Status::CLAIMABLE) {
    if (claimableAnimationHolder) {
      if (claimableAnimationHolder->container) claimableAnimationHolder->container->SetActive(true);
      add(claimableAnimationHolder->GetEnterAnimation());
    }
    floatAfter = true;
  } else {
    return;
  }
  if (queue == nullptr) {
    // Without a queue nothing plays, so the end step runs at once.
    if (floatAfter && claimableAnimationHolder) claimableAnimationHolder->OnAnimationEnded();
    return;
  }
  queue->StartQueue(sequence);
  if (floatAfter) {
    // A copy for the callback, which then holds its own reference and does not reach through this
    // holder.
    engine::Ref<UISeasonItemClaimableAnimHolder> claimable = claimableAnimationHolder;
    // If nothing is queued, as after an empty sequence, the end step runs directly instead of
    // waiting for OnQueueOver.
    if (!queue->HasQueue()) {
      if (claimable) claimable->OnAnimationEnded();
    } else {
      queue->OnQueueOver.Subscribe([claimable] {
        if (claimable) claimable->OnAnimationEnded();
      });
    }
  }
}

void UISeasonDoublePrizeHolder::PlayBubbleAnimation() {
  if (!bubbleAnimationHolder) return;
  if (engine::Animation* player = bubbleAnimationHolder->GetEnterAnimation()) {
    player->Rewind();
    player->Play();
  }
}

void UISeasonDoublePrizeHolder::OnDisable() {
  if (animationQueue) animationQueue->StopQueue();
  // The cast gives the braced list a single element type, without which the loop could not deduce
  // one.
  for (UISeasonItemAnimationHolder* layer :
       {static_cast<UISeasonItemAnimationHolder*>(claimableAnimationHolder.get()), claimedAnimationHolder.get(),
        lockedAnimationHolder.get(), bubbleAnimationHolder.get()})
    if (layer != nullptr && layer->container) layer->container->SetActive(false);
}
