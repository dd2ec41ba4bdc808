/*
 * Makes Quillon's two-value Tuple usable from this namespace as the same type.
 */
#pragma once

#include "core/Tuple.h"

namespace QRT::Core {

template <class T1, class T2>
using QRTTuple = Quillon::Core::Tuple<T1, T2>;

}  // namespace QRT::Core
