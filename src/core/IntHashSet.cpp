/*
 * Values sit in a slot vector whose freed slots form a chain through `next`, headed by freeList_.
 * Lookups go through IndexOf, which scans small sets and uses a hash index for larger ones. Add
 * and Remove keep that index in step once it exists.
 */
#include "core/IntHashSet.h"

#include "core/HashPrimes.h"

int32_t IntHashSet::IndexOf(int32_t value) const {
    constexpr size_t kLinearLimit = 16;
    if (slots_.size() <= kLinearLimit) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].used && slots_[i].value == value)
                return static_cast<int32_t>(i);
        return -1;
    }
    // Built on the first lookup with more than 16 slots, freed ones counted. It is not rebuilt
    // later, so code that changes slots must update it too.
    if (!indexed_) {
        index_.clear();
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].used)
                index_.emplace(slots_[i].value, static_cast<int32_t>(i));
        indexed_ = true;
    }
    auto it = index_.find(value);
    return it == index_.end() ? -1 : it->second;
}

bool IntHashSet::Contains(int32_t value) const {
    return IndexOf(value) >= 0;
}

bool IntHashSet::Add(int32_t value) {
    if (buckets_ == 0)
        buckets_ = HashPrimes::GetPrime(0);
    if (IndexOf(value) >= 0)
        return false;
    int32_t slot;
    // Removing the values in slots 0 and then 1 leaves freeList_ at 1 and that slot's next at 0,
    // so two additions fill 1, then 0.
    if (freeList_ >= 0) {
        slot = freeList_;
        freeList_ = slots_[static_cast<size_t>(slot)].next;
    } else {
        if (static_cast<int32_t>(slots_.size()) == buckets_)
            buckets_ = HashPrimes::ExpandPrime(count_);
        slot = static_cast<int32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[static_cast<size_t>(slot)] = Slot{value, true, -1};
    if (indexed_)
        index_.emplace(value, slot);
    ++count_;
    Bump();
    return true;
}

bool IntHashSet::Remove(int32_t value) {
    int32_t i = IndexOf(value);
    if (i < 0)
        return false;
    Slot& s = slots_[static_cast<size_t>(i)];
    s.used = false;
    s.value = 0;
    s.next = freeList_;
    if (indexed_)
        index_.erase(value);
    --count_;
    Bump();
    if (count_ == 0) {
        slots_.clear();
        index_.clear();
        freeList_ = -1;
    } else {
        freeList_ = i;
    }
    return true;
}

void IntHashSet::Clear() {
    if (!slots_.empty()) {
        slots_.clear();
        index_.clear();
        count_ = 0;
        freeList_ = -1;
    }
    // Clearing an empty set still counts as a modification; buckets_ is kept.
    Bump();
}

void IntHashSet::InitializeCapacity(int32_t capacity) {
    slots_.clear();
    index_.clear();
    count_ = 0;
    freeList_ = -1;
    buckets_ = capacity > 0 ? capacity : 0;
}

bool IntHashSet::operator==(const IntHashSet& other) const {
    if (version_ != other.version_ || buckets_ != other.buckets_ || count_ != other.count_)
        return false;
    // Equal counts, checked above, keep b from running past the other set's last element.
    auto b = other.begin();
    for (int32_t v : *this) {
        if (v != *b)
            return false;
        ++b;
    }
    return true;
}
