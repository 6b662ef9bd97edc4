#pragma once
// A list of flags that behaves, as far as the save file can see, like the class
// library's generic list: a backing array whose length is the capacity (grown
// 0, 4, 8, 16, ...), the number of flags in use, and a modification count.
// Flags past the size stay in the backing array as the library leaves them
// (removing or clearing does not wipe them), because the file records the
// whole array.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

class BoolList {
public:
    BoolList() = default;
    // `count` flags of `value`, in an array of exactly that length, version 0
    // (the library's list built from an array).
    static BoolList Filled(int32_t count, bool value = false) {
        BoolList list;
        list.items_.assign(static_cast<size_t>(count), value);
        list.size_ = count;
        return list;
    }
    // An empty list with a backing array of `capacity` flags.
    static BoolList WithCapacity(int32_t capacity) {
        BoolList list;
        list.items_.assign(static_cast<size_t>(capacity), false);
        return list;
    }
    // For the save file reader: the recorded array, size and version.
    static BoolList Restored(std::vector<bool> items, int32_t size, int32_t version) {
        if (size < 0 || static_cast<size_t>(size) > items.size())
            throw std::length_error("list size exceeds its array");
        BoolList list;
        list.items_ = std::move(items);
        list.size_ = size;
        list.version_ = version;
        return list;
    }

    int32_t Count() const { return size_; }
    int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }
    int32_t Version() const { return version_; }
    // The whole backing array, capacity long.
    const std::vector<bool>& Items() const { return items_; }

    bool operator[](int32_t i) const { return items_[Checked(i)]; }
    void Set(int32_t i, bool value) {
        items_[Checked(i)] = value;
        Bump();
    }
    void Add(bool value) {
        Bump();
        if (size_ == Capacity())
            items_.resize(items_.empty() ? 4 : items_.size() * 2, false);
        items_[static_cast<size_t>(size_++)] = value;
    }
    void RemoveAt(int32_t i) {
        size_t at = Checked(i);
        --size_;
        for (size_t k = at; k < static_cast<size_t>(size_); ++k)
            items_[k] = items_[k + 1];
        Bump();
    }
    void Clear() {
        Bump();
        size_ = 0;
    }

    bool operator==(const BoolList& other) const {
        return size_ == other.size_ && version_ == other.version_ && items_ == other.items_;
    }

private:
    size_t Checked(int32_t i) const {
        if (i < 0 || i >= size_)
            throw std::out_of_range("flag index out of range");
        return static_cast<size_t>(i);
    }
    void Bump() { version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u); }

    std::vector<bool> items_;
    int32_t size_ = 0;
    int32_t version_ = 0;
};
