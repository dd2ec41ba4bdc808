/*
 * Collects the particle systems of its object and children once, in Awake(), then decides on each
 * update whether they may play. ForceUpdate() acts just when that answer differs from the first
 * system's state, so Play() is not called again every frame.
 */
#include "ui/panels/UIDisableFxForPanelOrPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"

void UIDisableFxForPanelOrPopup::Awake() {
  for (engine::ParticleSystem* fx : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fxList_.emplace_back(fx);
  }
}

void UIDisableFxForPanelOrPopup::ForceUpdate(bool canPlay) {
  if (fxList_.empty() || !fxList_.front()) return;
  const bool playing = fxList_.front()->isPlaying();
  if (playing && !canPlay) {
    for (const auto& fx : fxList_) {
      if (fx) {
        fx->Stop();
        fx->Clear();
      }
    }
  } else if (!playing && canPlay) {
    for (const auto& fx : fxList_) {
      if (fx) fx->Play();
    }
  }
}

void UIDisableFxForPanelOrPopup::Update() {
  // An equal index still plays: place 1 plays with panel 1 and popup 0, and stops with panel 2.
  ForceUpdate(siblingIdx >= UIRoot::SiblingIndexPanel() && siblingIdx >= UIRoot::SiblingIndexPopup());
}

void UIDisableFxForPanelOrPopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("siblingIdx", siblingIdx);
}

ENGINE_REGISTER_TYPE(UIDisableFxForPanelOrPopup, engine::Component);
