#pragma once
// The face of a reward card that shows a generic prize: premium lucky shots
// or the piggy bank.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIGenericItemToken : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIGenericItemToken::Hooks", Quillon::Core::Area::kDeals);
    // The piggy bank's current level (the piggy bank's manager).
    FK_HOOK(piggyBankLevel, int32_t());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> desc;
  engine::Ref<engine::GameObject> piggEyes;

  void Setup(int32_t genericItemId);

  void Fields(engine::FieldVisitor& v) override;
};
