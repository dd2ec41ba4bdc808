/*
 * Ties a side-badge column's lifetime to its subscription with ReroraLobbyButtonGfxManager.
 */
#include "lobby/ReroraLobbyButtonSideBadgesHandler.h"

#include "engine/TypeRegistry.h"
#include "lobby/ReroraLobbyButtonGfxManager.h"

ENGINE_REGISTER_TYPE(ReroraLobbyButtonSideBadgesHandler, SideBadgesHandler);

void ReroraLobbyButtonSideBadgesHandler::Initialize() {
  SideBadgesHandler::Initialize();
  // Must follow the base call: subscribing can add badges at once, and the base Initialize would
  // clear them.
  if (ReroraLobbyButtonGfxManager* gfx = ReroraLobbyButtonGfxManager::Get()) gfx->SubscribeHandler(this);
}

void ReroraLobbyButtonSideBadgesHandler::Destroy() {
  if (ReroraLobbyButtonGfxManager* gfx = ReroraLobbyButtonGfxManager::Get()) gfx->UnsubscribeHandler(this);
  SideBadgesHandler::Destroy();
}
