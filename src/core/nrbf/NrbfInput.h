/*
 * Walks a byte range from front to back and turns it into numbers, strings, type codes and inline
 * primitives. Start sets the range, which is viewed and not copied, so its bytes must outlive the
 * reading. Reads go through Need before the position moves, and a failure leaves by exception. The
 * budget is a separate count that callers lower with Spend before they make room for values.
 */
#pragma once
// Reading the stream's bytes: fixed-size little-endian values and
// length-prefixed strings, every read checked against the bytes left, and a
// budget of values that the stream's size allows. Errors are NrbfError with
// the byte position.

#include "core/nrbf/NrbfGraph.h"
#include "core/nrbf/NrbfReader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class NrbfInput {
public:
    explicit NrbfInput(uint64_t budget) : budget_(budget) {}

    void Start(std::string_view in) {
        in_ = in;
        pos_ = 0;
    }

    // Need fails before the position moves, so for a read that does not fit the message gives the
    // byte where that read began.
    [[noreturn]] void Fail(const std::string& why) const {
        throw NrbfError(why + " (at byte " + std::to_string(pos_) + ")");
    }

    // Cannot wrap below zero: pos_ moves only after Need has found the bytes present.
    size_t Left() const { return in_.size() - pos_; }
    // Takes 64 bits so that a caller can pass a length times a width without cutting it. Comparing
    // with the bytes left avoids a sum of pos_ and n that could overflow.
    void Need(uint64_t n) const {
        if (n > Left())
            Fail("the stream ends early");
    }
    // Takes n values from the budget.
    void Spend(uint64_t n) {
        // Tested before the subtraction, as an unsigned budget would wrap to a huge number.
        if (n > budget_)
            Fail("the stream holds more values than its size allows");
        budget_ -= n;
    }

    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    template <typename T>
    T Fixed() {
        Need(sizeof(T));
        T v;
        // memcpy, because a value can start at an odd address in the stream.
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
        return v;
    }
    int32_t Int32() { return Fixed<int32_t>(); }
    int32_t Count() {
        // Negative counts stop here, so callers can cast the result to an unsigned type.
        int32_t n = Int32();
        if (n < 0)
            Fail("negative count");
        return n;
    }

    std::string String() { return std::string(View()); }

    // A length-prefixed string, as a view into the stream.
    std::string_view View() {
        uint32_t length = 0;
        // The length comes seven bits a byte, lowest first, and a set top bit means another byte
        // follows. Bytes AC 02 give 0x2C + (2 << 7) = 300. Shifts run from 0 to 28, so a sixth
        // byte is refused.
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                Fail("string length too long");
            uint8_t b = Byte();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        if (length > INT32_MAX)
            Fail("string length too long");
        Need(length);
        std::string_view s = in_.substr(pos_, length);
        pos_ += length;
        return s;
    }

    NrbfPrimitive PrimitiveCode() {
        uint8_t p = Byte();
        if (p < 1 || p > 18 || p == 4)
            Fail("unknown primitive type " + std::to_string(p));
        return static_cast<NrbfPrimitive>(p);
    }

    NrbfBinaryType BinaryTypeCode() {
        uint8_t t = Byte();
        if (t > 7)
            Fail("unknown member type " + std::to_string(t));
        return static_cast<NrbfBinaryType>(t);
    }

    // One inline primitive; Char and Decimal come back as Text with the
    // characters in `text`.
    NrbfValue ReadPrimitive(NrbfPrimitive p, std::string& text) {
        NrbfValue v;
        v.primitive = p;
        switch (p) {
        case NrbfPrimitive::Boolean: {
            uint8_t b = Byte();
            v.kind = NrbfValue::Kind::Bool;
            // Any byte other than 0 counts as true.
            v.i = b != 0;
            break;
        }
        case NrbfPrimitive::Byte: v.kind = NrbfValue::Kind::UInt; v.u = Byte(); break;
        case NrbfPrimitive::SByte: v.kind = NrbfValue::Kind::Int; v.i = static_cast<int8_t>(Byte()); break;
        case NrbfPrimitive::Int16: v.kind = NrbfValue::Kind::Int; v.i = Fixed<int16_t>(); break;
        case NrbfPrimitive::UInt16: v.kind = NrbfValue::Kind::UInt; v.u = Fixed<uint16_t>(); break;
        case NrbfPrimitive::Int32: v.kind = NrbfValue::Kind::Int; v.i = Fixed<int32_t>(); break;
        case NrbfPrimitive::UInt32: v.kind = NrbfValue::Kind::UInt; v.u = Fixed<uint32_t>(); break;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime: v.kind = NrbfValue::Kind::Int; v.i = Fixed<int64_t>(); break;
        case NrbfPrimitive::UInt64: v.kind = NrbfValue::Kind::UInt; v.u = Fixed<uint64_t>(); break;
        case NrbfPrimitive::Single: v.kind = NrbfValue::Kind::Double; v.d = std::bit_cast<float>(Fixed<uint32_t>()); break;
        case NrbfPrimitive::Double: v.kind = NrbfValue::Kind::Double; v.d = std::bit_cast<double>(Fixed<uint64_t>()); break;
        case NrbfPrimitive::Char: {
            // The lead byte, read without moving on, tells how many bytes the UTF-8 character
            // takes: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4.
            auto lead = static_cast<uint8_t>(Peek());
            size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            Need(n);
            v.kind = NrbfValue::Kind::Text;
            Need(n);
            // Copied before Skip, which moves the place Here points to.
            text.assign(Here(), n);
            Skip(n);
            break;
        }
        case NrbfPrimitive::Decimal:
            v.kind = NrbfValue::Kind::Text;
            // A decimal stands in the stream as a length-prefixed string and is kept as text, not
            // converted to a number.
            text = String();
            break;
        case NrbfPrimitive::Null:
            break;
        default:
            Fail("primitive type cannot be read here");
        }
        return v;
    }

    // True for records that make a new object. References, nulls, boxed primitives and library
    // records are not among them and need handling of their own.
    static bool IsObjectRecord(uint8_t type) {
        switch (static_cast<NrbfRecord>(type)) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
        case NrbfRecord::BinaryObjectString:
        case NrbfRecord::BinaryArray:
        case NrbfRecord::ArraySinglePrimitive:
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    // Bytes per element of a primitive array kept packed; 0 when elements
    // vary in size.
    static size_t FixedWidth(NrbfPrimitive p) {
        // The widths must agree with the types NrbfGraph::Element reads, or it would step through
        // packed bytes wrongly. Char and Decimal fall to 0.
        switch (p) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte: return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16: return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single: return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime: return 8;
        default: return 0;
        }
    }

    // Lets a caller test a size it is still multiplying up before spending it.
    uint64_t BudgetLeft() const { return budget_; }
    char Peek() const {
        Need(1);
        return in_[pos_];
    }
    // Does not check that a byte is left; call Need for the length before reading through it.
    const char* Here() const { return in_.data() + pos_; }
    void Skip(size_t n) {
        Need(n);
        pos_ += n;
    }

private:
    std::string_view in_;
    size_t pos_ = 0;
    uint64_t budget_;
};
