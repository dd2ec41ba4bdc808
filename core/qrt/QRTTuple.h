#pragma once

namespace QRT::Core {

template <class T1, class T2>
struct QRTTuple {
  QRTTuple(T1 first, T2 second) : First(first), Second(second) {}
  T1 First;
  T2 Second;
};

}  // namespace QRT::Core
