#pragma once
// The shop page. The shop opens as a popup; this component marks it.

#include "engine/Behaviour.h"

class UIShopScrollerPage : public engine::MonoBehaviour {};
