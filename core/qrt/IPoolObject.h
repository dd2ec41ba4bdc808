#pragma once

#include <cstdint>

namespace QRT::Pool {

template <class T>
class Pool;

// What a pooled component implements.
template <class T>
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual Pool<T>& GetPool() = 0;
  virtual void SetPool(const Pool<T>& pool) = 0;
  virtual bool IsUsed() const = 0;
  virtual void SetIsUsed(bool used) = 0;
  virtual uint32_t InstanceID() const = 0;
  virtual void SetInstanceID(uint32_t id) = 0;
  virtual void OnInstantiation() = 0;
  virtual void OnRequested() = 0;
  virtual void OnFreed() = 0;
};

}  // namespace QRT::Pool
