/*
 * Appends records to one growing buffer: a record function writes its tag byte, then its fields in
 * stream order, and Room supplies the space. Nothing here checks the order of records, so the
 * caller must write the values that belong after a class or array header. NrbfObjectIds is
 * independent of the buffer: it turns object keys into ids with a hash table and one counter, and
 * the caller passes those ids to the writer.
 */
#include "core/nrbf/NrbfWriter.h"

void NrbfWriter::Grow(size_t n) {
    out_.resize(std::max(out_.size() * 2, length_ + n + 256));
}

// The byte length goes first in groups of 7 bits, lowest first, with the top bit set while more
// follow: 300 gives AC 02. An empty string still needs its zero byte, so the loop tests at the
// end.
void NrbfWriter::String(std::string_view s) {
    auto length = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        Byte(length ? (b | 0x80) : b);
    } while (length);
    Bytes(s.data(), s.size());
}

void NrbfWriter::Header(int32_t rootId) {
    Byte(static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader));
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
    Byte(static_cast<uint8_t>(NrbfRecord::BinaryLibrary));
    Int32(id);
    String(name);
}

void NrbfWriter::Class(int32_t id, std::string_view name, std::span<const Member> members, int32_t libraryId) {
    Byte(static_cast<uint8_t>(libraryId ? NrbfRecord::ClassWithMembersAndTypes : NrbfRecord::SystemClassWithMembersAndTypes));
    Int32(id);
    String(name);
    Int32(static_cast<int32_t>(members.size()));
    // Names, types and type details are three separate runs over the members, so all three loops
    // must keep the same order.
    for (const Member& m : members)
        String(m.name);
    for (const Member& m : members)
        Byte(static_cast<uint8_t>(m.type));
    for (const Member& m : members) {
        switch (m.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(m.primitive));
            break;
        case NrbfBinaryType::SystemClass:
            String(m.className);
            break;
        case NrbfBinaryType::Class:
            String(m.className);
            Int32(m.libraryId);
            break;
        default:
            break;
        }
    }
    if (libraryId)
        Int32(libraryId);
}

void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
    Byte(static_cast<uint8_t>(NrbfRecord::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::BoolArray(int32_t id, const std::vector<bool>& items) {
    Byte(static_cast<uint8_t>(NrbfRecord::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(items.size()));
    Byte(static_cast<uint8_t>(NrbfPrimitive::Boolean));
    // This pointer holds only until the next write, which may move the buffer.
    char* p = Room(items.size());
    for (bool b : items)
        *p++ = b ? 1 : 0;
}

void NrbfWriter::Int32Array(int32_t id, std::span<const int32_t> items) {
    Byte(static_cast<uint8_t>(NrbfRecord::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(items.size()));
    Byte(static_cast<uint8_t>(NrbfPrimitive::Int32));
    for (int32_t v : items)
        Int32(v);
}

void NrbfWriter::ClassArray(int32_t id, int32_t length, std::string_view elementClass) {
    Byte(static_cast<uint8_t>(NrbfRecord::BinaryArray));
    Int32(id);
    Byte(static_cast<uint8_t>(NrbfArrayType::Single));
    Int32(1);
    Int32(length);
    Byte(static_cast<uint8_t>(NrbfBinaryType::SystemClass));
    String(elementClass);
}

namespace {

size_t Mix(uint64_t key) {
    // The table index uses only the low bits, so the high ones are folded into them first.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}

}  // namespace

void NrbfObjectIds::Reserve(size_t n) {
    size_t size = 16;
    while (size < 2 * n)
        size *= 2;
    if (size <= table_.size())
        return;
    std::vector<Slot> old = std::move(table_);
    table_.assign(size, Slot{});
    for (const Slot& s : old)
        if (s.key) {
            size_t i = Mix(s.key) & (size - 1);
            while (table_[i].key)
                i = (i + 1) & (size - 1);
            table_[i] = s;
        }
}

void NrbfObjectIds::Grow() {
    // Reserve makes room for twice the keys asked for, so this doubles the table: 512 slots become
    // 1024.
    Reserve(table_.size());
}

int32_t NrbfObjectIds::Get(uint64_t object, bool& isNew) {
    if (object == previous_) {
        isNew = false;
        return previousId_;
    }
    // The number is spent even when the object is already known: looking up A, B, A, C gives 1, 2,
    // 1, 4.
    int32_t candidate = next_++;
    // Growth comes before the mask is taken, and at least half the slots stay empty, so probing
    // ends.
    if (2 * (used_ + 1) > table_.size())
        Grow();
    size_t mask = table_.size() - 1;
    size_t i = Mix(object) & mask;
    while (table_[i].key && table_[i].key != object)
        i = (i + 1) & mask;
    isNew = table_[i].key == 0;
    if (isNew) {
        table_[i] = {object, candidate};
        ++used_;
    }
    previous_ = object;
    previousId_ = table_[i].id;
    return previousId_;
}

int32_t NrbfObjectIds::ForLibrary() {
    // The library looks a fresh name up each time, which is never the previous object.
    previous_ = 0;
    return next_++;
}
