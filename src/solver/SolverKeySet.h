#pragma once
// A set of position keys (TPuzzle::KeyOf): open addressing in one flat
// array, which the beam search fills with every position it keeps. The
// keys are well mixed already, so their low bits serve as the hash.
#include <cstdint>
#include <vector>

namespace solver {

class TKeySet {
public:
  // Adds the key; false when it was there already.
  bool Insert(std::uint64_t key) {
    if (key == 0) {
      const bool added = !hasZero_;
      hasZero_ = true;
      return added;
    }
    if (2 * (size_ + 1) > slots_.size()) Grow();
    if (!Place(slots_, key)) return false;
    ++size_;
    return true;
  }

private:
  // Puts the key in its slot or the next free one; false when present.
  static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t key) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = key & mask;; i = (i + 1) & mask) {
      if (slots[i] == key) return false;
      if (slots[i] == 0) {
        slots[i] = key;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<std::uint64_t> bigger(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
    for (std::uint64_t key : slots_)
      if (key != 0) Place(bigger, key);
    slots_.swap(bigger);
  }

  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
  bool hasZero_ = false;
};

} // namespace solver
