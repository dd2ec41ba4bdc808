#pragma once
// Chooses the picture of the menu background: the main page shows the
// chooser's seasonal image (or its default), every other page the one
// common picture.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

class SpriteDatabase;

class UIBackgroundSpriteSwapper : public engine::MonoBehaviour {
 public:
  // What the downloaded background chooser names for the main page.
  struct ChosenNames {
    std::string mainPageBg;
    std::string defaultBgName;
  };
  struct Hooks {
    FK_HOOKS_OF("UIBackgroundSpriteSwapper::Hooks", Quillon::Core::Area::kShell);
    // None while there is no chooser: the main page keeps otherSprite.
    FK_HOOK(backgroundNames, std::optional<ChosenNames>());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Image> bg;
  std::shared_ptr<engine::Sprite> otherSprite;

  void OnMainPageEnter();
  void OnMainPageExit();

  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::shared_ptr<engine::Sprite> Lookup(const std::string& name);
  std::shared_ptr<SpriteDatabase> spriteDatabase_;
};
