/*
 * Shows the exclusive tag for an unclaimed prize, and on each Setup compares the new record with
 * the last one to tell a fresh claim from an old one.
 */
#include "seasonpass/UISeasonItemExclusiveText.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UISeasonItemExclusiveText, engine::MonoBehaviour);

void UISeasonItemExclusiveText::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfExclusive", tfExclusive);
  v.Field("anim", anim);
}

void UISeasonItemExclusiveText::Setup(const UISeasonItemData& data) {
  using S = UISeasonItemData::Status;
  // Another prize counts as already claimed. After id 7 as CLAIMABLE, id 7 as CLAIMED plays the
  // animation, while id 9 as CLAIMED just hides the tag.
  const S previous = data.itemId == prevData.itemId ? prevData.itemStatus : S::CLAIMED;
  playedClaim = false;
  if (data.itemStatus != S::CLAIMED) {
    const bool shown = data.exclusiveText.has_value() && !data.exclusiveText->empty();
    gameObject()->SetActive(shown);
    if (shown && tfExclusive) tfExclusive->SetText(*data.exclusiveText);
  } else if (previous == S::CLAIMED) {
    gameObject()->SetActive(false);
  } else {
    playedClaim = true;
    if (engine::Animation* player = anim.get()) {
      player->Rewind();
      player->Play();
    }
  }
  prevData = data;
}
