#pragma once
// A doubly linked list whose links live in the items (components deriving
// from IntrusiveListNode<T>). A destroyed item counts as absent. Main thread.
//
// Like the studio list it does not check membership: adding an item that is
// already in a list, or removing one from a list it is not in, breaks both.

#include <cstdint>
#include <iterator>

#include "core/qrt/IntrusiveListNode.h"
#include "engine/Ref.h"

namespace QRT::Core {

template <class T>
class IntrusiveList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;

    explicit Iterator(T* node) : node_(node) {}
    T* operator*() const { return node_; }
    // Removing the current item ends the walk: its links are cleared.
    Iterator& operator++() {
      node_ = node_ != nullptr ? Next(node_) : nullptr;
      return *this;
    }
    bool operator==(const Iterator& other) const { return node_ == other.node_; }
    bool operator!=(const Iterator& other) const { return node_ != other.node_; }

   private:
    T* node_;
  };

  int32_t Count() const { return size_; }
  T* Head() const { return head_.get(); }
  T* Tail() const { return tail_.get(); }

  void Add(T* item) {
    Node(item).previous.Reset();
    Node(item).next.Reset();
    if (head_.get() == nullptr) {
      head_ = item;
      tail_ = item;
    } else {
      T* oldTail = tail_.get();
      if (oldTail != nullptr) Node(oldTail).next = item;
      Node(item).previous = oldTail;
      tail_ = item;
    }
    ++size_;
  }

  bool Remove(T* item) {
    if (item == nullptr) return false;
    if (item == head_.get()) {
      if (item == tail_.get()) {
        head_.Reset();
        tail_.Reset();
      } else {
        head_ = Next(item);
        if (T* newHead = head_.get()) Node(newHead).previous.Reset();
      }
    } else if (item == tail_.get()) {
      tail_ = Previous(item);
      if (T* newTail = tail_.get()) Node(newTail).next.Reset();
    } else {
      T* prev = Previous(item);
      T* next = Next(item);
      if (prev == nullptr && next == nullptr) return false;  // in no list
      if (prev != nullptr) Node(prev).next = next;
      if (next != nullptr) Node(next).previous = prev;
    }
    Node(item).previous.Reset();
    Node(item).next.Reset();
    --size_;
    return true;
  }

  void Clear() {
    T* node = head_.get();
    while (node != nullptr) {
      T* next = Next(node);
      Node(node).previous.Reset();
      Node(node).next.Reset();
      node = next;
    }
    head_.Reset();
    tail_.Reset();
    size_ = 0;
  }

  bool Contains(const T* item) const {
    for (T* node = head_.get(); node != nullptr; node = Next(node)) {
      if (node == item) return true;
    }
    return false;
  }

  Iterator begin() const { return Iterator(head_.get()); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  static IntrusiveListNode<T>& Node(T* item) { return static_cast<IntrusiveListNode<T>&>(*item); }
  static T* Next(T* item) { return static_cast<IntrusiveListNode<T>&>(*item).next.get(); }
  static T* Previous(T* item) { return static_cast<IntrusiveListNode<T>&>(*item).previous.get(); }

  engine::Ref<T> head_;
  engine::Ref<T> tail_;
  int32_t size_ = 0;
};

}  // namespace QRT::Core
