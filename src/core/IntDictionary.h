#pragma once
// A map from int32 keys that behaves, as far as the save file can see, like the
// class library's generic dictionary: entries live in a slot array in the order
// they were added, removed slots are reused last-freed-first, every insert,
// overwrite, removal and clear counts as a modification ("Version"), and the
// bucket count ("HashSize") grows along the library's prime sizes. Iteration
// walks the slots in order, which is the order of the file's "KeyValuePairs".

#include "core/HashPrimes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename V>
class IntDictionary {
public:
    struct Entry {
        int32_t key = 0;
        V value{};
        bool used = false;
        int32_t next = -1;  // next free slot while this one is free
    };

    template <typename E>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<E>;
        using difference_type = std::ptrdiff_t;
        using pointer = E*;
        using reference = E&;
        Iter() = default;
        Iter(E* at, E* end) : at_(at), end_(end) { Skip(); }
        E& operator*() const { return *at_; }
        E* operator->() const { return at_; }
        Iter& operator++() { ++at_; Skip(); return *this; }
        Iter operator++(int) { Iter old = *this; ++*this; return old; }
        bool operator==(const Iter& other) const { return at_ == other.at_; }

    private:
        void Skip() { while (at_ != end_ && !at_->used) ++at_; }
        E* at_ = nullptr;
        E* end_ = nullptr;
    };
    using iterator = Iter<Entry>;
    using const_iterator = Iter<const Entry>;

    IntDictionary() = default;

    iterator begin() { return iterator(entries_.data(), entries_.data() + entries_.size()); }
    iterator end() { return iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }
    const_iterator begin() const { return const_iterator(entries_.data(), entries_.data() + entries_.size()); }
    const_iterator end() const { return const_iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }

    int32_t Count() const { return static_cast<int32_t>(entries_.size()) - freeCount_; }
    bool Empty() const { return Count() == 0; }
    // Modification count, as the file's "Version".
    int32_t Version() const { return version_; }
    // Bucket count, as the file's "HashSize": 0 until the first entry was added.
    int32_t HashSize() const { return buckets_; }

    V* Find(int32_t key) {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
    }
    const V* Find(int32_t key) const {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
    }
    bool Contains(int32_t key) const { return IndexOf(key) >= 0; }

    V& At(int32_t key) {
        V* v = Find(key);
        if (!v)
            throw std::out_of_range("no entry for key " + std::to_string(key));
        return *v;
    }
    const V& At(int32_t key) const { return const_cast<IntDictionary*>(this)->At(key); }

    // Adds a new key; a key that is already present is an error (and, as in
    // the class library, still counts as a modification).
    V& Add(int32_t key, V value) {
        Bump();
        if (IndexOf(key) >= 0)
            throw std::invalid_argument("key " + std::to_string(key) + " is already present");
        return Insert(key, std::move(value));
    }

    // Adds or overwrites, like the indexer.
    V& Set(int32_t key, V value) {
        Bump();
        int32_t i = IndexOf(key);
        if (i >= 0)
            return entries_[static_cast<size_t>(i)].value = std::move(value);
        return Insert(key, std::move(value));
    }

    bool Remove(int32_t key) {
        int32_t i = IndexOf(key);
        if (i < 0)
            return false;
        Entry& e = entries_[static_cast<size_t>(i)];
        e.used = false;
        e.value = V{};
        e.next = freeList_;
        freeList_ = i;
        ++freeCount_;
        if (indexed_)
            index_.erase(key);
        Bump();
        return true;
    }

    void Clear() {
        if (!entries_.empty()) {
            entries_.clear();
            freeList_ = -1;
            freeCount_ = 0;
            index_.clear();
        }
        Bump();
    }

    // For the save file reader: a dictionary as the class library rebuilds it
    // from a file, with the recorded bucket count, before its pairs are added.
    void InitializeBuckets(int32_t hashSize) {
        entries_.clear();
        index_.clear();
        freeList_ = -1;
        freeCount_ = 0;
        buckets_ = hashSize > 0 ? HashPrimes::GetPrime(hashSize) : 0;
    }
    // Room for n entries (no change the file could see).
    void Reserve(size_t n) { entries_.reserve(n); }
    // For the save file reader: the recorded modification count.
    void RestoreVersion(int32_t version) { version_ = version; }

    // Equal when the file would record the same: the pairs in order, the
    // modification count and the bucket count.
    bool operator==(const IntDictionary& other) const {
        if (version_ != other.version_ || buckets_ != other.buckets_ || Count() != other.Count())
            return false;
        auto a = begin();
        auto b = other.begin();
        for (; a != end(); ++a, ++b)
            if (a->key != b->key || !(a->value == b->value))
                return false;
        return true;
    }

private:
    static constexpr size_t kLinearLimit = 16;

    void Bump() { version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u); }

    int32_t IndexOf(int32_t key) const {
        if (entries_.size() <= kLinearLimit) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].used && entries_[i].key == key)
                    return static_cast<int32_t>(i);
            return -1;
        }
        if (!indexed_) {
            index_.clear();
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].used)
                    index_.emplace(entries_[i].key, static_cast<int32_t>(i));
            indexed_ = true;
        }
        auto it = index_.find(key);
        return it == index_.end() ? -1 : it->second;
    }

    V& Insert(int32_t key, V value) {
        if (buckets_ == 0)
            buckets_ = HashPrimes::GetPrime(0);
        int32_t slot;
        if (freeCount_ > 0) {
            slot = freeList_;
            freeList_ = entries_[static_cast<size_t>(slot)].next;
            --freeCount_;
        } else {
            if (static_cast<int32_t>(entries_.size()) == buckets_)
                buckets_ = HashPrimes::ExpandPrime(static_cast<int32_t>(entries_.size()));
            slot = static_cast<int32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[static_cast<size_t>(slot)];
        e.key = key;
        e.value = std::move(value);
        e.used = true;
        e.next = -1;
        if (indexed_)
            index_.emplace(key, slot);
        return e.value;
    }

    std::vector<Entry> entries_;
    int32_t buckets_ = 0;
    int32_t freeList_ = -1;
    int32_t freeCount_ = 0;
    int32_t version_ = 0;
    mutable std::unordered_map<int32_t, int32_t> index_;
    mutable bool indexed_ = false;
};
