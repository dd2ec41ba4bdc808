#include "promotions/ReroraLobbyButton.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraLobbyButton, engine::Behaviour);
