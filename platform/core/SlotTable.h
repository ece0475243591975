// The entries of the schedulers' runs, named by ids that outlive them: an id holds its entry's slot
// and the generation the slot was claimed under, so an id kept after its run ended finds nothing,
// even once the slot serves another run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Drawn by every table in the process from one counter that skips 0, so an id of one table never
// names an entry of another.
inline std::uint32_t NextSlotGeneration() {
  static std::uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

// Rules:
// - An id is the slot's generation in the high 32 bits and slot + 1 in the low ones: never 0, so 0
//   stays free to mean unset.
// - Claim takes the slot freed last, or a new one, and leaves its entry as the run before left it
//   (its lists keep their room): the caller sets every field it reads.
// - Release frees the slot at once; from then on Find of its id finds nothing, also while the
//   caller is still tearing the run down.
// - A Claim may move every entry; nothing else does.
// - Once the table has reached its working size, claiming and releasing allocate nothing.
template <class Entry>
class SlotTable {
 public:
  void Reserve(std::size_t room) {
    slots_.reserve(room);
    free_.reserve(room);
  }

  std::uint64_t Claim() {
    std::size_t slot = 0;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = slots_.size();
      slots_.emplace_back();
    }
    slots_[slot].generation = NextSlotGeneration();
    return IdAt(slot);
  }

  // `id` names a live entry.
  void Release(std::uint64_t id) {
    const std::size_t slot = SlotOf(id);
    slots_[slot].generation = kFree;
    free_.push_back(slot);
  }

  // The live entry `id` names, or null (0, an ended run, an id of another table).
  Entry* Find(std::uint64_t id) {
    const std::uint64_t low = id & 0xFFFFFFFFu;
    if (low == 0 || low > slots_.size()) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(low - 1)];
    const auto generation = static_cast<std::uint32_t>(id >> 32);
    if (generation == kFree || slot.generation != generation) return nullptr;
    return &slot.entry;
  }
  const Entry* Find(std::uint64_t id) const { return const_cast<SlotTable*>(this)->Find(id); }

  // The entry of an id known to be live, unchecked.
  Entry& At(std::uint64_t id) { return slots_[SlotOf(id)].entry; }

  // For a walk over every slot: the id of the entry in `slot`, 0 while the slot is free.
  std::size_t SlotCount() const { return slots_.size(); }
  std::uint64_t IdAt(std::size_t slot) const {
    const std::uint32_t generation = slots_[slot].generation;
    if (generation == kFree) return 0;
    return (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint64_t>(slot + 1);
  }

 private:
  static constexpr std::uint32_t kFree = 0;  // the generation of a free slot, never drawn
  struct Slot {
    Entry entry{};
    std::uint32_t generation = kFree;
  };
  static std::size_t SlotOf(std::uint64_t id) { return static_cast<std::size_t>((id & 0xFFFFFFFFu) - 1); }

  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
};

}  // namespace platform
