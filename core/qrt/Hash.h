#pragma once
// A multi-map from 64-bit keys to values with chained buckets; new elements go
// to the front of their chain. Growth and bucket counts follow the studio
// table exactly (callers walk chains and rely on their order).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QRT::Core {

template <class T>
class Hash {
 public:
  static constexpr int32_t kNullIndex = -1;
  static constexpr float kMaxLoadFactor = 0.7f;

  struct Element {
    uint64_t key = 0;
    int32_t index = kNullIndex;
    int32_t prev = kNullIndex;
    int32_t next = kNullIndex;
  };

  struct Iterator {
    uint64_t key = 0;
    int32_t index = kNullIndex;
    std::vector<T>* values = nullptr;

    uint64_t Key() const { return key; }
    bool IsValid() const { return index != kNullIndex; }
    T& GetValue() const { return (*values)[static_cast<size_t>(index)]; }
    void SetValue(const T& value) const { (*values)[static_cast<size_t>(index)] = value; }
  };

  Hash() : hashMap_(1, kNullIndex) {}

  void Add(uint64_t key, const T& value) {
    const int32_t n = Insert(key);
    values_[static_cast<size_t>(n)] = value;
  }

  void Set(uint64_t key, const T& value) {
    int32_t n = Find(key);
    if (n == kNullIndex) n = Insert(key);
    values_[static_cast<size_t>(n)] = value;
  }

  bool Has(uint64_t key) const { return Find(key) != kNullIndex; }

  bool GetFirst(uint64_t key, Iterator& it) {
    const int32_t n = Find(key);
    it.key = key;
    if (n == kNullIndex) {
      it.index = kNullIndex;
      it.values = nullptr;
      return false;
    }
    it.index = n;
    it.values = &values_;
    return true;
  }

  // The next element of the same chain, whatever its key.
  bool GetNext(Iterator& it) {
    if (it.index == kNullIndex) return false;
    const int32_t next = elements_[static_cast<size_t>(it.index)].next;
    if (next == kNullIndex) return false;
    it.index = next;
    it.values = &values_;
    return true;
  }

  T& operator[](int32_t i) { return values_[static_cast<size_t>(i)]; }
  const T& operator[](int32_t i) const { return values_[static_cast<size_t>(i)]; }
  int32_t Count() const { return elementsCount_; }
  int32_t BucketCount() const { return static_cast<int32_t>(hashMap_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(elements_.size()); }

 private:
  int32_t Find(uint64_t key) const {
    int32_t n = hashMap_[static_cast<size_t>(key % hashMap_.size())];
    while (n != kNullIndex && elements_[static_cast<size_t>(n)].key != key) n = elements_[static_cast<size_t>(n)].next;
    return n;
  }

  void Link(int32_t n) {
    Element& e = elements_[static_cast<size_t>(n)];
    int32_t& head = hashMap_[static_cast<size_t>(e.key % hashMap_.size())];
    e.index = n;
    e.prev = kNullIndex;
    e.next = head;
    if (head != kNullIndex) elements_[static_cast<size_t>(head)].prev = n;
    head = n;
  }

  void Rehash(size_t buckets) {
    hashMap_.assign(buckets, kNullIndex);
    for (int32_t i = 0; i < elementsCount_; ++i) Link(i);
  }

  int32_t Insert(uint64_t key) {
    if (static_cast<float>(hashMap_.size()) * kMaxLoadFactor <= static_cast<float>(elementsCount_ + 1)) {
      Rehash(hashMap_.size() * 2 + 8);
    }
    if (static_cast<size_t>(elementsCount_) == elements_.size()) {
      const size_t grown = static_cast<size_t>(elementsCount_) * 2 + 8;
      elements_.resize(grown);
      values_.resize(grown);
    }
    const int32_t n = elementsCount_;
    elements_[static_cast<size_t>(n)].key = key;
    Link(n);
    ++elementsCount_;
    return n;
  }

  std::vector<int32_t> hashMap_;
  std::vector<Element> elements_;
  int32_t elementsCount_ = 0;
  std::vector<T> values_;
};

}  // namespace QRT::Core
