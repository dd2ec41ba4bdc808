/*
 * Sets the menu background's picture when the main page is entered or left. On entry the names
 * from the hook are looked up in the sprite database, and whatever cannot be resolved ends at the
 * common picture.
 */
#include "ui/shell/UIBackgroundSpriteSwapper.h"

#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_TYPE(UIBackgroundSpriteSwapper, engine::Component);

UIBackgroundSpriteSwapper::Hooks& UIBackgroundSpriteSwapper::hooks() {
  static Hooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void UIBackgroundSpriteSwapper::Start() {
  if (!spriteDatabase_ && DatabaseHandler::Instance() != nullptr) {
    spriteDatabase_ = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  }
}

std::shared_ptr<engine::Sprite> UIBackgroundSpriteSwapper::Lookup(const std::string& name) {
  if (name.empty()) return nullptr;
  // The database handler may appear after this component has started, so each lookup tries again
  // until the database is found.
  if (!spriteDatabase_) Start();
  return spriteDatabase_ ? spriteDatabase_->TryGet(name) : nullptr;
}

void UIBackgroundSpriteSwapper::OnMainPageEnter() {
  std::shared_ptr<engine::Sprite> chosen;
  if (hooks().backgroundNames) {
    if (const std::optional<ChosenNames> names = hooks().backgroundNames()) {
      chosen = Lookup(names->mainPageBg);
      // The default name is tried only when the seasonal one gives no sprite.
      if (!chosen) chosen = Lookup(names->defaultBgName);
    }
  }
  // Also reached without a hook or a chooser.
  if (!chosen) chosen = otherSprite;
  if (bg) bg->SetSprite(chosen);
}

void UIBackgroundSpriteSwapper::OnMainPageExit() {
  if (bg) bg->SetSprite(otherSprite);
}

void UIBackgroundSpriteSwapper::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("bg", bg);
  visitor.Field("otherSprite", otherSprite);
}
