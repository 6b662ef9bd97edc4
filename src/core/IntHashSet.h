#pragma once
// A set of int32 that behaves, as far as the save file can see, like the class
// library's generic hash set: elements keep slot order (freed slots reused
// last-freed-first, the slots start over once the set is empty), additions,
// removals and clears count as modifications ("Version") and the bucket count
// ("Capacity") grows along the library's prime sizes.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class IntHashSet {
public:
    class const_iterator {
    public:
        using value_type = int32_t;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const IntHashSet* set, size_t at) : set_(set), at_(at) { Skip(); }
        int32_t operator*() const { return set_->slots_[at_].value; }
        const_iterator& operator++() { ++at_; Skip(); return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++*this; return old; }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() { while (at_ < set_->slots_.size() && !set_->slots_[at_].used) ++at_; }
        const IntHashSet* set_ = nullptr;
        size_t at_ = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }

    int32_t Count() const { return count_; }
    int32_t Version() const { return version_; }
    // Bucket count, as the file's "Capacity": 0 until the first element was added.
    int32_t Capacity() const { return buckets_; }

    bool Contains(int32_t value) const;
    // False when the value was already present (that is not a modification).
    bool Add(int32_t value);
    bool Remove(int32_t value);
    void Clear();

    // For the save file reader: the set as the class library rebuilds it from
    // a file, before its elements are added, and its recorded version.
    void InitializeCapacity(int32_t capacity);
    void RestoreVersion(int32_t version) { version_ = version; }

    bool operator==(const IntHashSet& other) const;

private:
    struct Slot {
        int32_t value = 0;
        bool used = false;
        int32_t next = -1;
    };
    void Bump() { version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u); }
    int32_t IndexOf(int32_t value) const;

    std::vector<Slot> slots_;  // slots in use so far (the library's last index)
    int32_t buckets_ = 0;
    int32_t count_ = 0;
    int32_t freeList_ = -1;
    int32_t version_ = 0;
    mutable std::unordered_map<int32_t, int32_t> index_;  // value -> slot, for large sets
    mutable bool indexed_ = false;
};
