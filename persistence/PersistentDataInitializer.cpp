/*
 * Ties the preference store's life to a component's Awake, Update and OnApplicationQuit calls.
 */
#include "persistence/PersistentDataInitializer.h"

#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

void PersistentDataInitializer::Awake() { RYPlayerPref::PlayerPrefWrapper::Initialize(); }

void PersistentDataInitializer::Update() { RYPlayerPref::PlayerPrefWrapper::OnUpdate(); }

void PersistentDataInitializer::OnApplicationQuit() {
  // Both saves have to come before OnDestroy, which stops the store.
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
  RYPlayerPref::PlayerPrefWrapper::SaveSharedData();
  RYPlayerPref::PlayerPrefWrapper::OnDestroy();
}

ENGINE_REGISTER_TYPE(PersistentDataInitializer, engine::Component);
