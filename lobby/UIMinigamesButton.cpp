/*
 * Registers UIMinigamesButton with the engine under its base, UIMainPageMoreButton.
 */
#include "lobby/UIMinigamesButton.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIMinigamesButton, UIMainPageMoreButton);
