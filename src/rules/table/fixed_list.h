#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vorandel {

// A list of at most N values held inside the object, with the few vector operations the rules
// use. The rules build their move and value lists on every throw; these never touch the heap.
// Adding to a full list is a bug of the caller's: it throws std::length_error.
//
// The places past the items are left as they are: a new list writes only its count, and a copy
// copies only the items. The rules make and copy lists of the store and the moves on every
// step, mostly of a few items, and events carry them; writing every place each time cost more
// than the rest of the step.
template <class T, size_t N>
class FixedList {
 public:
  using value_type = T;
  using size_type = size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  // Given, not defaulted, so that `FixedList list{};` too leaves the places unwritten.
  FixedList() {}
  FixedList(const FixedList& other) { CopyFrom(other); }
  FixedList& operator=(const FixedList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  FixedList(std::initializer_list<T> items) : FixedList(items.begin(), items.end()) {}
  template <class It>
  FixedList(It first, It last) {
    for (; first != last; ++first) push_back(*first);
  }

  static constexpr size_t capacity() { return N; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& front() { return items_[0]; }
  const T& front() const { return items_[0]; }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  iterator begin() { return items_.data(); }
  iterator end() { return items_.data() + size_; }
  const_iterator begin() const { return items_.data(); }
  const_iterator end() const { return items_.data() + size_; }

  void push_back(const T& item) { Slot() = item; }
  // Made in its place: a copy of a temporary just made is slow to read back.
  template <class... Args>
  T& emplace_back(Args&&... args) {
    T* slot = &Slot();
    std::destroy_at(slot);
    return *std::construct_at(slot, std::forward<Args>(args)...);
  }
  void clear() { size_ = 0; }
  void pop_back() { --size_; }
  // Shifts the items after `at` one place down.
  void erase(const_iterator at) {
    std::move(begin() + (at - begin()) + 1, end(), begin() + (at - begin()));
    --size_;
  }
  // Shifts the items from `at` one place up to make room.
  void insert(const_iterator at, const T& item) {
    const ptrdiff_t i = at - begin();
    Slot();
    std::move_backward(begin() + i, end() - 1, end());
    items_[static_cast<size_t>(i)] = item;
  }

  friend bool operator==(const FixedList& a, const FixedList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void CopyFrom(const FixedList& other) {
    size_ = other.size_;
    std::copy_n(other.items_.begin(), size_, items_.begin());
  }

  // The next free place, now counted in.
  T& Slot() {
    if (size_ == N) throw std::length_error("FixedList: more than its capacity");
    return items_[size_++];
  }

  std::array<T, N> items_;
  // The count in the smallest type that holds it: the lists the rules copy stay small.
  std::conditional_t<(N <= UINT8_MAX), uint8_t, size_t> size_ = 0;
};

}  // namespace vorandel
