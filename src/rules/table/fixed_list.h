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

namespace detail {

// The places of a FixedList and its count. A small list of plain values (a cache line at most)
// is kept whole: every place written when it is made, copied as one block. A larger one writes
// and copies only its items: the rules make and copy lists of the store and the moves on every
// step, mostly of a few items, and writing every place each time cost more than the step.
template <class T, size_t N, bool Whole = (sizeof(T) * N <= 64 && std::is_trivially_copyable_v<T>)>
struct FixedPlaces {
  std::array<T, N> items{};
  // The count in the smallest type that holds it, so that the lists stay small.
  std::conditional_t<(N <= UINT8_MAX), uint8_t, size_t> count = 0;
};

template <class T, size_t N>
struct FixedPlaces<T, N, false> {
  FixedPlaces() {}  // given, so that a list made with `{}` too leaves its places unwritten
  FixedPlaces(const FixedPlaces& other) { CopyFrom(other); }
  FixedPlaces& operator=(const FixedPlaces& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  void CopyFrom(const FixedPlaces& other) {
    count = other.count;
    std::copy_n(other.items.begin(), count, items.begin());
  }

  std::array<T, N> items;
  std::conditional_t<(N <= UINT8_MAX), uint8_t, size_t> count = 0;
};

}  // namespace detail

// A list of at most N values held inside the object, with the few vector operations the rules
// use. The rules build their move and value lists on every throw; these never touch the heap.
// Adding to a full list is a bug of the caller's: it throws std::length_error.
template <class T, size_t N>
class FixedList {
 public:
  using value_type = T;
  using size_type = size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  // Given, not defaulted: `FixedList list{};` would write every place of a large list first.
  FixedList() {}
  FixedList(std::initializer_list<T> items) : FixedList(items.begin(), items.end()) {}
  template <class It>
  FixedList(It first, It last) {
    for (; first != last; ++first) push_back(*first);
  }

  static constexpr size_t capacity() { return N; }
  size_t size() const { return places_.count; }
  bool empty() const { return places_.count == 0; }

  T& operator[](size_t i) { return places_.items[i]; }
  const T& operator[](size_t i) const { return places_.items[i]; }
  T& front() { return places_.items[0]; }
  const T& front() const { return places_.items[0]; }
  T* data() { return places_.items.data(); }
  const T* data() const { return places_.items.data(); }
  iterator begin() { return places_.items.data(); }
  iterator end() { return places_.items.data() + places_.count; }
  const_iterator begin() const { return places_.items.data(); }
  const_iterator end() const { return places_.items.data() + places_.count; }

  void push_back(const T& item) { Slot() = item; }
  // Made in its place: a copy of a temporary just made is slow to read back.
  template <class... Args>
  T& emplace_back(Args&&... args) {
    T* slot = &Slot();
    std::destroy_at(slot);
    return *std::construct_at(slot, std::forward<Args>(args)...);
  }
  void clear() { places_.count = 0; }
  void pop_back() { --places_.count; }
  // Shifts the items after `at` one place down.
  void erase(const_iterator at) {
    std::move(begin() + (at - begin()) + 1, end(), begin() + (at - begin()));
    --places_.count;
  }
  // Shifts the items from `at` one place up to make room.
  void insert(const_iterator at, const T& item) {
    const ptrdiff_t i = at - begin();
    Slot();
    std::move_backward(begin() + i, end() - 1, end());
    places_.items[static_cast<size_t>(i)] = item;
  }

  friend bool operator==(const FixedList& a, const FixedList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // The next free place, now counted in.
  T& Slot() {
    if (places_.count == N) throw std::length_error("FixedList: more than its capacity");
    return places_.items[places_.count++];
  }

  detail::FixedPlaces<T, N> places_;
};

}  // namespace vorandel
