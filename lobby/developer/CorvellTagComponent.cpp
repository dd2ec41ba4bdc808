#include "lobby/developer/TagComponent.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(Development::Tag, PromoCoins, PromoCash, PromoBags, PromoItems, PromoProduct, PomPrizeName,
                     PomHeaderName);
ENGINE_REGISTER_TYPE(Development::CorvellTagComponent, engine::Component);
