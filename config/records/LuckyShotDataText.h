#pragma once
// A lucky-shot set-up as one line for the logs. Kept out of the record's own
// header, which the configuration manager's wide header includes.

#include <string>

#include "config/records/LuckyShotData.h"

std::string ToString(const LuckyShotData& data);
