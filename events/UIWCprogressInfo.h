#pragma once
// The country competition's phase popup, opened by itself over the progress
// page on a user's first visit: the competition's name and phase, its cup,
// the event's effect and the VIP pass offer. Closing plays it out; once at
// rest again it asks the page to take it away.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine
class LocalizedText;
class SpecialEventExtraDataSO;

class UIWCprogressInfo : public engine::MonoBehaviour {
 public:
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> groupPhaseTf, titleTf;
  engine::Ref<engine::GameObject> vipSectionContainer;
  engine::Ref<LocalizedText> tfVipPassDesc, tfVipPassLabel, tfNew;
  engine::Ref<engine::GameObject> vipBt, bottomExtension;
  bool hasCup = false;
  engine::Ref<engine::ui::Image> cup;
  engine::Ref<engine::GameObject> uiParticlePlaceholder;

  // ---- run-time ----
  bool exiting = false;
  std::shared_ptr<SpecialEventExtraDataSO> extraDataSo;
  engine::Ref<engine::GameObject> eventParticleEffect;

  void OnShow(const std::string& nameId, const std::string& tag);
  void Signal_OnCloseRelease();
  void ClosePopupInternal();
  void Signal_OnVipPassRelease();
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& dataSo);

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ApplyExtraData();
  void SetupVip();
  void ShowEventEffect();
  void DestroyEventParticles();
  void UnsubscribeExtraData();
  engine::EventToken extraToken_ = 0;
  bool extraSubscribed_ = false;
};
