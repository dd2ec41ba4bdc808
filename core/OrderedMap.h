#pragma once
// A map that iterates in the order its keys were first added, as the game's
// dictionaries do: catalogue order, tier order and prize order are behaviour.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;

  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // Throws std::out_of_range when the key is absent.
  const V& at(const K& key) const {
    if (const V* found = Find(key)) return *found;
    throw std::out_of_range("OrderedMap: no such key");
  }
  bool Contains(const K& key) const { return index_.count(key) > 0; }
  // Appends the entry; false, changing nothing, when the key is already there.
  bool Add(K key, V value) {
    if (Contains(key)) return false;
    index_.emplace(key, items_.size());
    items_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // The entry of the key, appended with a default value when absent.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    Add(key, V{});
    return items_.back().second;
  }
  // Removes the entry, keeping the order of the rest; false when absent.
  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  const value_type& front() const { return items_.front(); }
  const value_type& back() const { return items_.back(); }

 private:
  std::vector<value_type> items_;
  std::map<K, size_t> index_;
};
