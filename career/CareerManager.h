#pragma once
// Kept so the readers of the career need not change their includes.
#include "career/core/CareerManager.h"
