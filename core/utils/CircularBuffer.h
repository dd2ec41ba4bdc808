/*
 * Maps positions counted from the front onto slots of a vector whose length stays at the capacity.
 * _start is the slot of the front item and _end the slot after the back one, both wrapping to 0.
 * They are equal when the buffer is empty and also when it is full, so _size tells the two apart
 * and pushes and pops must keep it in step. Indexing, iteration and ToArray share one checked
 * translation from position to slot.
 */
#pragma once
// Fixed-capacity ring buffer filled at either end; a push into a full buffer
// overwrites the item at the opposite end.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Utils {

// T needs a default value and copying, because the constructor fills the slots with T{} and pops
// put T{} back.
template <class T>
class CircularBuffer {
 public:
  explicit CircularBuffer(int32_t capacity) : CircularBuffer(capacity, std::vector<T>{}) {}
  CircularBuffer(int32_t capacity, const std::vector<T>& items) {
    if (capacity < 1) throw std::invalid_argument("Circular buffer cannot have negative or zero capacity. (capacity)");
    if (static_cast<int64_t>(items.size()) > capacity)
      throw std::invalid_argument("Too many items to fit circular buffer (items)");
    _buffer.assign(static_cast<size_t>(capacity), T{});
    for (size_t i = 0; i < items.size(); ++i) _buffer[i] = items[i];
    _size = static_cast<int32_t>(items.size());
    _start = 0;
    // A full start wraps _end to 0, onto _start, so the next PushBack replaces items[0].
    _end = _size == capacity ? 0 : _size;
  }

  int32_t Capacity() const { return static_cast<int32_t>(_buffer.size()); }
  int32_t Size() const { return _size; }
  bool IsFull() const { return _size == Capacity(); }
  bool IsEmpty() const { return _size == 0; }

  const T& operator[](int32_t index) const { return _buffer[static_cast<size_t>(InternalIndex(index))]; }
  T& operator[](int32_t index) { return _buffer[static_cast<size_t>(InternalIndex(index))]; }

  const T& Front() const {
    ThrowIfEmpty("Cannot access an empty buffer.");
    return _buffer[static_cast<size_t>(_start)];
  }
  const T& Back() const {
    ThrowIfEmpty("Cannot access an empty buffer.");
    // _end at 0 means the back item sits in the last slot.
    return _buffer[static_cast<size_t>((_end != 0 ? _end : Capacity()) - 1)];
  }

  void PushBack(T item) {
    const bool full = IsFull();
    _buffer[static_cast<size_t>(_end)] = std::move(item);
    Increment(_end);
    if (full) {
      // The slot written held the front item, so the front moves on by one: capacity 3 with 1, 2,
      // 3 becomes 2, 3, 4.
      _start = _end;
    } else {
      ++_size;
    }
  }
  void PushFront(T item) {
    const bool full = IsFull();
    Decrement(_start);
    _buffer[static_cast<size_t>(_start)] = std::move(item);
    if (full) {
      // The new front took the back item's slot, so that slot becomes the next one PushBack
      // writes.
      _end = _start;
    } else {
      ++_size;
    }
  }
  void PopBack() {
    ThrowIfEmpty("Cannot take elements from an empty buffer.");
    Decrement(_end);
    _buffer[static_cast<size_t>(_end)] = T{};
    --_size;
  }
  void PopFront() {
    ThrowIfEmpty("Cannot take elements from an empty buffer.");
    _buffer[static_cast<size_t>(_start)] = T{};
    Increment(_start);
    --_size;
  }
  void Clear() {
    // Slots keep their old values until pushes overwrite them; _size 0 makes them unreachable.
    _start = 0;
    _end = 0;
    _size = 0;
  }

  // Front to back.
  std::vector<T> ToArray() const {
    std::vector<T> out;
    out.reserve(static_cast<size_t>(_size));
    for (int32_t i = 0; i < _size; ++i) out.push_back((*this)[i]);
    return out;
  }

  // Holds a position, not a slot, so after a push into a full buffer the same iterator reads a
  // different item. Equality compares positions alone and suits iterators of one buffer.
  class const_iterator {
   public:
    const_iterator(const CircularBuffer* owner, int32_t index) : owner_(owner), index_(index) {}
    const T& operator*() const { return (*owner_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    const CircularBuffer* owner_;
    int32_t index_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, _size); }

 private:
  void ThrowIfEmpty(const char* message) const {
    if (_size == 0) throw std::logic_error(message);
  }
  int32_t InternalIndex(int32_t index) const {
    if (_size == 0) throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer is empty");
    // Negative indexes are refused too: they would read outside the items.
    if (index < 0 || index >= _size)
      throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer size is " +
                              std::to_string(_size));
    // Position 1 with _start 2 and capacity 3 gives 3, which wraps to slot 0. One subtraction is
    // enough, since both parts are below the capacity.
    const int32_t slot = _start + index;
    return slot < Capacity() ? slot : slot - Capacity();
  }
  void Increment(int32_t& slot) const {
    if (++slot == Capacity()) slot = 0;
  }
  void Decrement(int32_t& slot) const {
    if (slot == 0) slot = Capacity();
    --slot;
  }

  std::vector<T> _buffer;
  int32_t _end = 0;
  int32_t _size = 0;
  int32_t _start = 0;
};

}  // namespace Utils
