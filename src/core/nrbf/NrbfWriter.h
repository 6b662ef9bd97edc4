#pragma once
// Emits MS-NRBF records, and hands out object ids the way the class library's
// binary formatter does, so that a graph written here comes out byte for byte
// as the library writes it. What to write, and in which order, is the caller's:
// the library writes objects breadth-first, each one's members as references
// to objects queued behind it.

#include "core/nrbf/NrbfFormat.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NrbfWriter {
public:
    struct Member {
        std::string_view name;
        NrbfBinaryType type = NrbfBinaryType::Primitive;
        NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive, PrimitiveArray
        std::string_view className;                     // SystemClass, Class
        int32_t libraryId = 0;                          // Class
    };

    explicit NrbfWriter(size_t reserve = 0) { Reserve(reserve); }

    std::string Take() {
        out_.resize(length_);
        length_ = 0;
        return std::move(out_);
    }
    // What was written so far, in the writer's own buffer.
    std::string_view Written() const { return {out_.data(), length_}; }
    // Starts over in the same buffer, which keeps its size.
    void Clear() { length_ = 0; }
    void Reserve(size_t bytes) {
        if (bytes > out_.size())
            out_.resize(bytes);
    }

    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    void MessageEnd() { Byte(static_cast<uint8_t>(NrbfRecord::MessageEnd)); }
    void Null() { Byte(static_cast<uint8_t>(NrbfRecord::ObjectNull)); }
    void Reference(int32_t id) {
        Byte(static_cast<uint8_t>(NrbfRecord::MemberReference));
        Int32(id);
    }
    // A class record with its member names and types; libraryId 0 is the
    // system library. The member values follow.
    void Class(int32_t id, std::string_view name, std::span<const Member> members, int32_t libraryId);
    // A class record that reuses the metadata of the record with metadataId.
    void ClassWithId(int32_t id, int32_t metadataId);
    void BoolArray(int32_t id, const std::vector<bool>& items);
    void Int32Array(int32_t id, std::span<const int32_t> items);
    // A single-dimension array of class instances; the elements follow.
    void ClassArray(int32_t id, int32_t length, std::string_view elementClass);

    void Byte(uint8_t b) { *Room(1) = static_cast<char>(b); }
    void Bool(bool b) { Byte(b ? 1 : 0); }
    void Int32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        char* p = Room(4);
        p[0] = static_cast<char>(u);
        p[1] = static_cast<char>(u >> 8);
        p[2] = static_cast<char>(u >> 16);
        p[3] = static_cast<char>(u >> 24);
    }
    void Bytes(const char* data, size_t n) { std::copy(data, data + n, Room(n)); }
    void String(std::string_view s);

private:
    // n more bytes at the end of the output, to be filled by the caller.
    char* Room(size_t n) {
        if (length_ + n > out_.size()) [[unlikely]]
            Grow(n);
        char* p = out_.data() + length_;
        length_ += n;
        return p;
    }
    void Grow(size_t n);

    std::string out_;  // sized ahead; the first length_ bytes are written
    size_t length_ = 0;
};

// Object ids as the class library's formatter assigns them: one counter for
// objects, libraries and inline value objects; every lookup of a reference
// advances the counter, even for an object already seen, unless it is the
// same object as the lookup just before.
class NrbfObjectIds {
public:
    NrbfObjectIds() { Reserve(256); }
    // The id of `object` (any non-zero key that tells objects apart); isNew tells whether it was seen for the first time.
    int32_t Get(uint64_t object, bool& isNew);
    // The id of an object the caller knows is referenced from one place only
    // (seen for the first time, never looked up again): same id as Get would
    // give, without remembering it.
    int32_t ForUnique(uint64_t object) {
        previous_ = object;
        previousId_ = next_++;
        return previousId_;
    }
    // A library record's id.
    int32_t ForLibrary();
    // An inline value object's id (negative, never looked up again).
    int32_t ForValue() { return -(next_++); }
    void Reserve(size_t n);

private:
    struct Slot {
        uint64_t key = 0;  // 0: empty
        int32_t id = 0;
    };
    void Grow();

    std::vector<Slot> table_;  // open addressing, size a power of two
    size_t used_ = 0;
    int32_t next_ = 1;
    uint64_t previous_ = 0;  // 0: no object
    int32_t previousId_ = 0;
};
