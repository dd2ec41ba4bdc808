/*
 * Answers lookups between slots, characters and handlers by scanning the authored rows in order,
 * so the first row of a slot wins where a single answer is wanted. A row resolves its handler when
 * asked, from its reference or its scene path, and keeps what it finds. The list of all handlers
 * rests on those rows and is kept only once each row with a path has resolved.
 */
#include "customization/character/SlotToCharactersAssociator.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SlotToCharactersAssociator, engine::Behaviour);

void SlotToCharacterCustomizationHandler::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("SlotId", SlotId);
  visitor.Field("Character", Character);
  visitor.Field("CharacterCustomizationHandlerReference", CharacterCustomizationHandlerReference);
  visitor.Field("CharacterCustomizationHandlerPath", CharacterCustomizationHandlerPath);
}

CharacterCustomizationHandler* SlotToCharacterCustomizationHandler::Handler() const {
  // An empty reference goes on to the path; a row with neither gives null here.
  if (CharacterCustomizationHandlerReference || CharacterCustomizationHandlerPath.empty())
    return CharacterCustomizationHandlerReference.get();
  const std::string& path = CharacterCustomizationHandlerPath;
  const size_t slash = path.find('/');
  // "UI3DManager/Characters/Striker" looks up the root "/UI3DManager", then "Characters/Striker"
  // below it. Without a slash the whole path names the root, and the handler is taken from the
  // root itself.
  engine::GameObject* root = engine::GameObject::Find("/" + path.substr(0, slash));
  if (root == nullptr) return nullptr;
  engine::Transform* found = slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
  auto* handler = found != nullptr ? found->gameObject()->GetComponent<CharacterCustomizationHandler>() : nullptr;
  // Rows are scene data read through const lookups; the found handler is kept.
  if (handler != nullptr) const_cast<engine::Ref<CharacterCustomizationHandler>&>(CharacterCustomizationHandlerReference) = handler;
  return handler;
}

void SlotToCharactersAssociator::Fields(engine::FieldVisitor& visitor) { visitor.Field("Associations", Associations); }

const std::vector<CharacterCustomizationHandler*>& SlotToCharactersAssociator::GetAllCustomizationHandlers() {
  if (allCustomizationHandlers) {
    // The list holds raw pointers, so one destroyed handler is enough to drop it all before it is
    // handed out.
    for (const auto& cached : cachedHandlers_) {
      if (!cached) {
        allCustomizationHandlers.reset();
        break;
      }
    }
  }
  if (!allCustomizationHandlers) {
    std::vector<CharacterCustomizationHandler*> handlers;
    bool complete = true;
    for (const auto& row : Associations) {
      CharacterCustomizationHandler* handler = row.Handler();
      // Only a row with a path can still resolve later; an empty row without one must not hold up
      // the list for good.
      if (handler == nullptr && !row.CharacterCustomizationHandlerPath.empty()) complete = false;
      if (handler != nullptr && std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
    }
    // A handler of a scene not loaded yet is looked for again next time.
    if (!complete) {
      // Held in a member because a reference is returned; the next incomplete call overwrites it.
      partial_ = std::move(handlers);
      return partial_;
    }
    // The Refs are filled first, as the move below empties handlers.
    cachedHandlers_.assign(handlers.begin(), handlers.end());
    allCustomizationHandlers = std::move(handlers);
  }
  return *allCustomizationHandlers;
}

std::vector<int32_t> SlotToCharactersAssociator::GetAllSlotsForCustomizationHandler(
    const CharacterCustomizationHandler* handler) const {
  std::vector<int32_t> slots;
  // A null handler matches too and gives the slots of rows that resolve to none.
  for (const auto& row : Associations)
    if (row.Handler() == handler) slots.push_back(row.SlotId);
  return slots;
}

CharacterFilterFlag SlotToCharactersAssociator::GetCharacterForSlotId(int32_t slotId) const {
  for (const auto& row : Associations)
    if (row.SlotId == slotId) return row.Character;
  return CharacterFilterFlag::None;
}

CharacterCustomizationHandler* SlotToCharactersAssociator::GetCustomizationHandlerForSlot(int32_t slotId) const {
  for (const auto& row : Associations)
    if (row.SlotId == slotId) return row.Handler();
  return nullptr;
}

std::vector<int32_t> SlotToCharactersAssociator::GetSlotsForCharacter(int32_t characterMask) const {
  std::vector<int32_t> slots;
  for (const auto& row : Associations)
    if ((static_cast<int32_t>(row.Character) & characterMask) != 0) slots.push_back(row.SlotId);
  return slots;
}
