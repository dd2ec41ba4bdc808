#pragma once

#include <functional>

// A unit of work handed to the main thread; an empty task is skipped.
using Task = std::function<void()>;
