/*
 * Shows one prize and moves its feedback layers between statuses. Awake builds the layers once
 * from templates; Setup then runs for each prize shown, binding the buttons and choosing between a
 * direct switch and an animated one. An animated change collects the layers' players into a
 * sequence for the AnimationQueue, and the queue's end event puts the layers into their final
 * state. The view may be reused or destroyed while callbacks are pending, so those hold a Ref to
 * it and check it first. OnDisableStep stops the queue and unbinds the buttons.
 */
#include "seasonpass/UISeasonItemBase.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonItemAnimationHolder.h"
#include "persistence/LocalizedText.h"
#include "ui/widgets/AnimationQueue.h"
#include "presentation/effects/UILightEffectShader.h"

ENGINE_REGISTER_TYPE(UISeasonItemBase, engine::MonoBehaviour);

void UISeasonItemBase::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("claimableTemplate", claimableTemplate);
  v.Field("claimedTemplate", claimedTemplate);
  v.Field("lockedTemplate", lockedTemplate);
  v.Field("bubbleTemplate", bubbleTemplate);
  v.Field("claimableRect", claimableRect);
  v.Field("claimedRect", claimedRect);
  v.Field("lockedRect", lockedRect);
  v.Field("bubbleRect", bubbleRect);
  v.Field("itemIcon", itemIcon);
  v.Field("animationQueue", animationQueue);
  v.Field("iconAnimationHolder", iconAnimationHolder);
  v.Field("lightEffect", lightEffect);
}

// Setup calls this too, so a view that is set up before the engine wakes it still has its layers.
// The flag keeps OnCreate, and with it the instantiation, to a single run.
void UISeasonItemBase::Awake() {
  if (created_) return;
  created_ = true;
  OnCreate();
}

// An empty name means the child is not wanted and gives null quietly, while an unknown name is
// logged. Without an anchor the child keeps the place it was instantiated at. As first sibling it
// is drawn behind its siblings.
engine::GameObject* UISeasonItemBase::MakeChild(const std::string& templateName, engine::ui::RectTransform* at,
                                                bool first) {
  if (templateName.empty()) return nullptr;
  std::shared_ptr<engine::Template> source = engine::Template::Load(templateName);
  if (!source) {
    engine::Debug::LogError("season prize view: no template " + templateName);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(source, gameObject());
  if (go == nullptr) return nullptr;
  if (at != nullptr) go->transform()->SetPosition(at->position());
  if (first) go->transform()->SetAsFirstSibling();
  return go;
}

// The layer is placed at the anchor while still under the view and moved beneath it afterwards if
// asked. Null also comes back when the template's root has no holder component.
UISeasonItemAnimationHolder* UISeasonItemBase::MakeLayer(const std::string& templateName,
                                                         engine::ui::RectTransform* anchor, bool childOfAnchor) {
  engine::GameObject* go = MakeChild(templateName, anchor, false);
  if (go == nullptr) return nullptr;
  if (childOfAnchor && anchor != nullptr) go->transform()->SetParent(anchor, true);
  return go->GetComponent<UISeasonItemAnimationHolder>();
}

void UISeasonItemBase::OnCreate() {
  if (UISeasonItemAnimationHolder* layer = MakeLayer(claimableTemplate, claimableRect.get(), true)) {
    // The cast gives null when the template carries the plain holder; the claimable steps are then
    // skipped.
    claimableAnimationHolder = dynamic_cast<UISeasonItemClaimableAnimHolder*>(layer);
    claimableBt = layer->gameObject()->GetComponentInChildren<engine::ui::Button>(true);
  }
  claimedAnimationHolder = MakeLayer(claimedTemplate, claimedRect.get(), false);
  lockedAnimationHolder = MakeLayer(lockedTemplate, lockedRect.get(), false);
  bubbleAnimationHolder = MakeLayer(bubbleTemplate, bubbleRect.get(), false);
  itemRect = gameObject()->GetComponent<engine::ui::RectTransform>();
}

bool UISeasonItemBase::SetupIconSprite(std::shared_ptr<engine::Sprite> sprite) {
  // Taken before the move below, which empties the pointer. An absent sprite disables the image.
  const bool has = sprite != nullptr;
  if (engine::ui::Image* icon = itemIcon.get()) {
    icon->SetEnabled(has);
    icon->SetSprite(std::move(sprite));
  }
  return has;
}

void UISeasonItemBase::SetCareerLocalization(const std::string& localizationId) {
  if (!bubbleAnimationHolder) return;
  if (auto* label = bubbleAnimationHolder->gameObject()->GetComponentInChildren<LocalizedText>(true))
    label->SetLocalizationId(localizationId, true, true);
}

// Turns off the layer objects themselves, not their containers. ContainerActive then reads false,
// so ShownStatus passes over locked and claimed in a row with two premium prizes.
void UISeasonItemBase::DisableCommonFeedback() {
  if (lockedAnimationHolder) lockedAnimationHolder->gameObject()->SetActive(false);
  if (claimedAnimationHolder) claimedAnimationHolder->gameObject()->SetActive(false);
}

void UISeasonItemBase::EnableCommonFeedback() {
  if (lockedAnimationHolder) lockedAnimationHolder->gameObject()->SetActive(true);
  if (claimedAnimationHolder) claimedAnimationHolder->gameObject()->SetActive(true);
}

// The row's button belongs to the row, so just this view's own listener is removed, by its token.
// The button is remembered apart from prizeRowBt because Setup has already overwritten that with
// the new row's button when it calls this.
void UISeasonItemBase::UnbindRowButton() {
  if (engine::ui::Button* row = rowBubbleButton_.get()) row->onClick.RemoveListener(rowBubbleToken_);
  rowBubbleButton_ = nullptr;
  rowBubbleToken_ = 0;
}

void UISeasonItemBase::Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
                             bool /*thereIsPremiumLabel*/, const std::string& localizationId) {
  Awake();
  if (thereAreTwoPremiumPrize) DisableCommonFeedback();
  else EnableCommonFeedback();
  SetupIconSprite(data.itemSprite);
  SetCareerLocalization(localizationId);
  prizeRowBt = data.btInteraction;
  hasPrizeRowBt = static_cast<bool>(data.btInteraction);
  // This button sits inside the view's own layer, so clearing it entirely takes nothing from the
  // row. Without this, a reused view would press the previous row's button as well.
  if (claimableBt) claimableBt->onClick.RemoveAllListeners();
  UnbindRowButton();
  if (engine::ui::Button* row = prizeRowBt.get()) {
    if (data.itemStatus == Status::CLAIMABLE && claimableBt) {
      engine::Ref<engine::ui::Button> target = prizeRowBt;
      claimableBt->onClick.AddListener([target] {
        if (target) target->Press();
      });
    }
    // A prize that cannot be claimed yet answers a tap on its row with the speech bubble.
    if (data.itemStatus == Status::UNCLAIMABLE) {
      engine::Ref<UISeasonItemBase> self(this);
      rowBubbleToken_ = row->onClick.AddListener([self] {
        if (self) self->PlayBubbleAnimation();
      });
      rowBubbleButton_ = prizeRowBt;
    }
  }
  if (data.itemStatus == prevItemStatus) {
    SetItemStatusWithoutTransitions(prevItemStatus);
  } else {
    // A sequence still running for the earlier status must not go on beside the new one.
    if (animationQueue) animationQueue->StopQueue();
    SetItemStatusWithTransitions(data.itemStatus, prevItemStatus, thereAreTwoPremiumPrize);
  }
}

// UNCLAIMABLE matches none of the three layers, so it hides them all. A claimable layer also
// starts floating here, as no enter sequence will end to start it.
void UISeasonItemBase::SetItemStatusWithoutTransitions(Status status) {
  if (lockedAnimationHolder) lockedAnimationHolder->SetContainerActive(status == Status::LOCKED);
  if (claimedAnimationHolder) claimedAnimationHolder->SetContainerActive(status == Status::CLAIMED);
  if (claimableAnimationHolder) {
    claimableAnimationHolder->SetContainerActive(status == Status::CLAIMABLE);
    if (status == Status::CLAIMABLE) claimableAnimationHolder->OnAnimationEnded();
  }
}

// The order matters while two containers are on. From LOCKED to CLAIMABLE the claimable container
// is switched on at once while the locked one is still leaving, and the answer is already
// CLAIMABLE.
UISeasonItemBase::Status UISeasonItemBase::ShownStatus() const {
  if (claimedAnimationHolder && claimedAnimationHolder->ContainerActive()) return Status::CLAIMED;
  if (claimableAnimationHolder && claimableAnimationHolder->ContainerActive()) return Status::CLAIMABLE;
  if (lockedAnimationHolder && lockedAnimationHolder->ContainerActive()) return Status::LOCKED;
  return Status::UNCLAIMABLE;
}

void UISeasonItemBase::SetItemStatusWithTransitions(Status current, Status previous, bool thereAreTwoPremium) {
  if (current == previous) {
    SetItemStatusWithoutTransitions(current);
    return;
  }
  std::vector<engine::Animation*> sequence;
  // An entering layer's container is switched on now, before its turn in the sequence. The getter
  // also sets the player's current clip, so a layer can appear in one sequence with either its
  // enter or its exit, not both.
  auto add = [&sequence](UISeasonItemAnimationHolder* layer, bool enter) {
    if (layer == nullptr) return;
    if (enter && layer->container) layer->container->SetActive(true);
    if (engine::Animation* a = enter ? layer->GetEnterAnimation() : layer->GetExitAnimation()) sequence.push_back(a);
  };
  // What runs when the sequence is over: 0 nothing, 1 float then claimable, 2 claimed, 3 float only.
  int32_t after = 0;
  if (previous == Status::LOCKED && current == Status::CLAIMABLE) {
    add(lockedAnimationHolder.get(), false);
    add(claimableAnimationHolder.get(), true);
    after = 1;
  } else if (previous == Status::CLAIMABLE && current == Status::CLAIMED) {
    add(claimableAnimationHolder.get(), false);
    add(iconAnimationHolder.get(), true);
    // With two premium prizes the common claimed layer is disabled, so it is left out of the
    // sequence.
    if (!thereAreTwoPremium) add(claimedAnimationHolder.get(), true);
    after = 2;
    const float exitLength = claimableAnimationHolder ? claimableAnimationHolder->ExitLength() : 0.0f;
    // The sound follows the claimable layer's exit.
    SeasonSounds::PlayDelayed("sent_gift", exitLength);
    if (auto* light = dynamic_cast<UILightEffectShader*>(lightEffect.get())) {
      // One sweep once the claimed icon is half way in.
      const float iconEnter = iconAnimationHolder ? iconAnimationHolder->EnterLength() : 0.0f;
      // With an exit of 0.4 and an icon enter of 0.6 the delay is 0.4 + 0.6 * 0.5 = 0.7. A missing
      // layer counts as 0.
      light->PlayOneShotLightAnimation(exitLength + iconEnter * 0.5f);
    } else {
      engine::Debug::LogError("No light effect attached");
    }
  } else if (previous == Status::LOCKED && current == Status::UNCLAIMABLE && !thereAreTwoPremium) {
    add(lockedAnimationHolder.get(), false);
  } else if (previous == Status::UNCLAIMABLE && current == Status::CLAIMABLE) {
    add(claimableAnimationHolder.get(), true);
    after = 3;
  } else {
    // Other pairs, and LOCKED to UNCLAIMABLE in a row with two premium prizes, start no sequence
    // and leave the layers as they stand.
    return;
  }
  AnimationQueue* queue = animationQueue.get();
  if (queue != nullptr) queue->StartQueue(sequence);
  // With no queue, or none running after the start, there is no end event to wait for, so the
  // final state is set at once.
  if (queue == nullptr || !queue->HasQueue()) {
    if (after != 0) OnQueueOverAction(after == 2);
    if (after == 3 && claimableAnimationHolder) claimableAnimationHolder->OnAnimationEnded();
    return;
  }
  engine::Ref<UISeasonItemBase> self(this);
  if (after == 1 || after == 3) {
    queue->OnQueueOver.Subscribe([self, after] {
      if (!self) return;
      // The float starts in both cases. Just the change from LOCKED also needs ForceClaimable,
      // which switches off the locked container after its exit.
      if (self->claimableAnimationHolder) self->claimableAnimationHolder->OnAnimationEnded();
      if (after == 1) self->ForceClaimable();
    });
  } else if (after == 2) {
    queue->OnQueueOver.Subscribe([self] {
      if (self) self->ForceClaimed();
    });
  }
}

void UISeasonItemBase::OnQueueOverAction(bool claimed) {
  if (claimed) {
    ForceClaimed();
    return;
  }
  if (claimableAnimationHolder) claimableAnimationHolder->OnAnimationEnded();
  ForceClaimable();
}

void UISeasonItemBase::ForceClaimed() { SetItemStatusWithoutTransitions(Status::CLAIMED); }
void UISeasonItemBase::ForceClaimable() { SetItemStatusWithoutTransitions(Status::CLAIMABLE); }

void UISeasonItemBase::PlayBubbleAnimation() {
  if (!bubbleAnimationHolder) return;
  if (bubbleAnimationHolder->container) bubbleAnimationHolder->container->SetActive(true);
  if (engine::Animation* a = bubbleAnimationHolder->GetEnterAnimation()) {
    // Rewound so that a tap during the animation starts it again from the beginning.
    a->Rewind();
    a->Play();
  }
}

void UISeasonItemBase::PlayEnlargeIconAnimation() {
  if (!iconAnimationHolder) return;
  if (engine::Animation* a = iconAnimationHolder->GetEnterAnimation()) {
    a->Rewind();
    a->Play();
  }
}

void UISeasonItemBase::OnDisable() { OnDisableStep(); }

// Readies the view for its next row: the queue is stopped before the containers go off, so it no
// longer animates them. Both buttons are unbound, or a tap on the old row would still reach this
// view. Subclasses override this and call it along with their own clean-up.
void UISeasonItemBase::OnDisableStep() {
  if (animationQueue) animationQueue->StopQueue();
  for (UISeasonItemAnimationHolder* layer :
       {lockedAnimationHolder.get(), claimedAnimationHolder.get(),
        static_cast<UISeasonItemAnimationHolder*>(claimableAnimationHolder.get()), bubbleAnimationHolder.get()})
    if (layer != nullptr && layer->container) layer->container->SetActive(false);
  if (claimableBt) claimableBt->onClick.RemoveAllListeners();
  gameObject()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  UnbindRowButton();
}

// ---------------------------------------------------------------- package listeners

UISeasonItemBase::UISeasonItemDownloadManagerListener::UISeasonItemDownloadManagerListener(UISeasonItemBase* view,
                                                                                         int32_t id)
    : seasonItem(view), itemId(id) {}

// Passes on just the bundle name. The override may destroy this listener, so nothing here may
// touch a member after the call.
void UISeasonItemBase::UISeasonItemDownloadManagerListener::OnManagedContentBundleLoaded(
    const std::string& bundleName, const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  PackageLoadedInRam(bundleName);
}
