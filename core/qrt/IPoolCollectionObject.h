#pragma once

#include <cstdint>

namespace QRT::Pool {

template <class T>
class PoolCollection;

// What an item of a pool collection implements beside IPoolObject.
template <class T>
class IPoolCollectionObject {
 public:
  virtual ~IPoolCollectionObject() = default;
  virtual PoolCollection<T>* GetPoolCollection() const = 0;
  virtual void SetPoolCollection(PoolCollection<T>* collection) = 0;
  virtual uint32_t OriginalID() const = 0;
  virtual void SetOriginalID(uint32_t id) = 0;
};

}  // namespace QRT::Pool
