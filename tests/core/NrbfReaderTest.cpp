// The general MS-NRBF reader on streams the class library can produce but the
// game's own files do not use, and on damaged streams it must refuse.

#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

namespace {

using R = NrbfRecord;
using B = NrbfBinaryType;
using P = NrbfPrimitive;

// Builds streams record by record.
struct Stream {
    // Every method except Bytes() returns the stream itself, so a record and its fields chain in
    // the order they lie in the file. Nothing checks that order, which lets the tests build broken
    // streams as easily as sound ones.
    NrbfWriter w;
    // Writes the record's type byte alone; the caller must follow it with the fields that this
    // record type carries.
    Stream& Rec(R r) { w.Byte(static_cast<uint8_t>(r)); return *this; }
    Stream& U8(uint8_t b) { w.Byte(b); return *this; }
    Stream& I32(int32_t v) { w.Int32(v); return *this; }
    Stream& Str(std::string_view s) { w.String(s); return *this; }
    Stream& Header(int32_t root = 1) { w.Header(root); return *this; }
    Stream& End() { w.MessageEnd(); return *this; }
    std::string Bytes() { return w.Take(); }
};

// The root is an index into the graph's objects, not the object id that the stream's header names.
const NrbfObject& Root(const NrbfGraph& g) {
    return g.objects[static_cast<size_t>(g.root)];
}
// The expectation does not stop the test on a value of another kind, so the index is used even
// then; call this for values that should hold an object.
const NrbfObject& Target(const NrbfGraph& g, const NrbfValue& v) {
    EXPECT_EQ(v.kind, NrbfValue::Kind::Object);
    return g.objects[static_cast<size_t>(v.object)];
}

TEST(NrbfReaderTest, UntypedClassWithBoxedPrimitivesStringsAndForwardReference) {
    Stream s;
    // Library id 2 has to be declared before the class, which names it in its last field.
    s.Header().Rec(R::BinaryLibrary).I32(2).Str("Other.Lib");
    // This record carries member names but no types, so each of the four values must come as a
    // full record, in the order of the names.
    s.Rec(R::ClassWithMembers).I32(1).Str("Game.Thing").I32(4).Str("count").Str("name").Str("alias").Str("none").I32(2);
    // The low 32-bit word goes first: 7, then 1 for the high word.
    s.Rec(R::MemberPrimitiveTyped).U8(static_cast<uint8_t>(P::Int64)).I32(7).I32(1);  // 2^32 + 7
    s.Rec(R::BinaryObjectString).I32(3).Str("Привет");
    s.Rec(R::MemberReference).I32(4);  // a string written later
    s.Rec(R::ObjectNull);
    // The fourth value completed the object, so this string stands at the top level. Only now can
    // the reference to id 4 be resolved.
    s.Rec(R::BinaryObjectString).I32(4).Str("later");
    std::string bytes = s.End().Bytes();

    NrbfGraph g = ReadNrbf(bytes);
    const NrbfObject& root = Root(g);
    EXPECT_EQ(g.ClassOf(root).name, "Game.Thing");
    EXPECT_EQ(g.LibraryOf(root), "Other.Lib");
    EXPECT_EQ(g.Member(root, "count")->i, (int64_t{1} << 32) + 7);
    EXPECT_EQ(g.TextOf(Target(g, *g.Member(root, "name"))), "Привет");
    EXPECT_EQ(g.TextOf(Target(g, *g.Member(root, "alias"))), "later");
    EXPECT_EQ(g.Member(root, "none")->kind, NrbfValue::Kind::Null);
    // A member that the class does not have gives a null pointer, while "none" exists and holds a
    // null value.
    EXPECT_EQ(g.Member(root, "missing"), nullptr);
}

TEST(NrbfReaderTest, ObjectArraysWithRunsOfNullsAndRectangularArrays) {
    Stream s;
    // The 305 elements are 300 nulls (0 to 299), the boolean (300), a run of one null (301), a
    // single null (302), a reference to id 2 (303) and that array itself, written inline (304).
    s.Header().Rec(R::ArraySingleObject).I32(1).I32(300 + 2 + 1 + 2);
    s.Rec(R::ObjectNullMultiple).I32(300);
    s.Rec(R::MemberPrimitiveTyped).U8(static_cast<uint8_t>(P::Boolean)).U8(1);
    s.Rec(R::ObjectNullMultiple256).U8(1);
    s.Rec(R::ObjectNull);
    s.Rec(R::MemberReference).I32(2);
    // Rank 2 with lengths 2 and 3 gives six elements. An array of primitives holds bare values
    // with no record bytes between them.
    s.Rec(R::BinaryArray).I32(2).U8(static_cast<uint8_t>(NrbfArrayType::Rectangular)).I32(2).I32(2).I32(3)
        .U8(static_cast<uint8_t>(B::Primitive)).U8(static_cast<uint8_t>(P::Int16));
    // The low byte comes first, so element i is 0x8000 + i; the last, 0x8005, reads as -32763.
    for (int i = 0; i < 6; ++i)
        s.U8(static_cast<uint8_t>(i)).U8(0x80);  // negative int16 values
    // Element 304 filled the outer array, so this one is a separate top-level object that nothing
    // refers to; the reader still has to get past it to reach the end.
    s.Rec(R::ArraySingleString).I32(3).I32(2).Rec(R::BinaryObjectString).I32(4).Str("a").Rec(R::ObjectNull);
    std::string bytes = s.End().Bytes();

    NrbfGraph g = ReadNrbf(bytes);
    auto values = g.Values(Root(g));
    // Asserted, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(values.size(), 305u);
    EXPECT_EQ(values[299].kind, NrbfValue::Kind::Null);
    EXPECT_EQ(values[300].kind, NrbfValue::Kind::Bool);
    EXPECT_EQ(values[301].kind, NrbfValue::Kind::Null);
    EXPECT_EQ(values[302].kind, NrbfValue::Kind::Null);
    const NrbfObject& grid = Target(g, values[304]);
    EXPECT_EQ(g.ArrayOf(grid).lengths, (std::vector<int32_t>{2, 3}));
    ASSERT_EQ(grid.count, 6u);
    EXPECT_EQ(g.Values(grid)[5].i, static_cast<int16_t>(0x8005));
}

// Primitive arrays of every fixed-size type: the last element read back as
// written (little-endian), sign and width right.
TEST(NrbfReaderTest, PrimitiveArraysOfEveryWidth) {
    // Only the field that matches the kind is compared: u for UInt, d for Double, and i for the
    // rest, booleans included.
    struct Case {
        P type;
        std::string element;  // the bytes of one element
        NrbfValue::Kind kind;
        int64_t i;
        uint64_t u;
        double d;
    };
    // The boolean byte is 2 but 1 is expected, so a nonzero byte must come out as plain true.
    // Elements holding zero bytes are given an explicit length, because a string made from a bare
    // literal would stop at the first zero.
    const Case cases[] = {
        {P::Boolean, "\x02", NrbfValue::Kind::Bool, 1, 0, 0},
        {P::Byte, "\xF0", NrbfValue::Kind::UInt, 0, 0xF0, 0},
        {P::SByte, "\xF0", NrbfValue::Kind::Int, -16, 0, 0},
        {P::Int16, "\xFE\xFF", NrbfValue::Kind::Int, -2, 0, 0},
        {P::UInt16, "\xFE\xFF", NrbfValue::Kind::UInt, 0, 0xFFFE, 0},
        {P::Int32, "\xFE\xFF\xFF\xFF", NrbfValue::Kind::Int, -2, 0, 0},
        {P::UInt32, "\xFE\xFF\xFF\xFF", NrbfValue::Kind::UInt, 0, 0xFFFFFFFEu, 0},
        {P::Int64, std::string("\x01\0\0\0\0\0\0\x80", 8), NrbfValue::Kind::Int, INT64_MIN + 1, 0, 0},
        {P::UInt64, std::string("\x01\0\0\0\0\0\0\x80", 8), NrbfValue::Kind::UInt, 0, 0x8000000000000001ull, 0},
        {P::Single, std::string("\0\0\xC0\x3F", 4), NrbfValue::Kind::Double, 0, 0, 1.5},
        {P::Double, std::string("\0\0\0\0\0\0\xF8\x3F", 8), NrbfValue::Kind::Double, 0, 0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Stream s;
        s.Header().Rec(R::ArraySinglePrimitive).I32(1).I32(2).U8(static_cast<uint8_t>(c.type));
        // The first element is all zeros and the second holds the pattern, so reading with a wrong
        // width would take element 1 from the wrong place. The final byte is the message-end
        // record.
        std::string bytes = s.Bytes() + std::string(c.element.size(), '\0') + c.element + "\x0B";
        NrbfGraph g = ReadNrbf(bytes);
        ASSERT_EQ(Root(g).count, 2u);
        NrbfValue v = g.Element(Root(g), 1);
        EXPECT_EQ(v.kind, c.kind);
        if (c.kind == NrbfValue::Kind::UInt)
            EXPECT_EQ(v.u, c.u);
        else if (c.kind == NrbfValue::Kind::Double)
            EXPECT_EQ(v.d, c.d);
        else
            EXPECT_EQ(v.i, c.i);
        // Dropping two bytes removes the end record and the last byte of element 1. A boolean
        // array then claims two elements with one byte left.
        EXPECT_THROW(ReadNrbf(bytes.substr(0, bytes.size() - 2)), NrbfError);
    }
}

// Damaged streams of every kind give NrbfError.
TEST(NrbfReaderTest, DamagedStreamsAreRefused) {
    // Gives each case a fresh stream with a valid header, so that the refusal comes from what
    // follows it.
    auto header = [] { Stream s; s.Header(); return s; };
    struct Bad {
        const char* name;
        std::string bytes;
    };
    std::vector<Bad> cases;
    cases.push_back({"empty", ""});
    cases.push_back({"no header", Stream().Rec(R::MessageEnd).Bytes()});
    {
        Stream s;
        // Written by hand because the fields after the root and header ids are the major and minor
        // version, here 2.0 where the format has 1.0.
        s.Rec(R::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0);
        cases.push_back({"unknown version", s.End().Bytes()});
    }
    cases.push_back({"no end", header().Rec(R::BinaryObjectString).I32(1).Str("x").Bytes()});
    {
        Stream s = header();
        // The length holds seven bits per byte, low bits first: four bytes give 28 set bits and
        // 0x07 adds three more.
        s.Rec(R::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);  // 2^31-1 bytes claimed
        cases.push_back({"string longer than the stream", s.End().Bytes()});
    }
    // At four bytes an element the claimed data is 8,589,934,588 bytes, a product that does not
    // fit 32 bits.
    cases.push_back({"primitive array longer than the stream",
                     header().Rec(R::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(static_cast<uint8_t>(P::Int32)).End().Bytes()});
    cases.push_back({"negative length",
                     header().Rec(R::ArraySingleObject).I32(1).I32(-1).End().Bytes()});
    cases.push_back({"run of nulls overruns its array",
                     header().Rec(R::ArraySingleObject).I32(1).I32(3).Rec(R::ObjectNullMultiple256).U8(4).End().Bytes()});
    // The lengths multiply to 2^40 elements, which wraps to 0 in 32 bits. Runs of nulls take
    // hardly any bytes, so comparing the element count with the bytes left cannot be the rule for
    // object arrays.
    cases.push_back({"huge arrays of nulls",
                     header().Rec(R::BinaryArray).I32(1).U8(2).I32(2).I32(1 << 20).I32(1 << 20).U8(static_cast<uint8_t>(B::Object))
                         .Rec(R::ObjectNullMultiple).I32(1 << 30).End().Bytes()});
    {
        Stream s = header();
        // The class has one member, and a run of nulls may fill array elements only.
        s.Rec(R::SystemClassWithMembers).I32(1).Str("C").I32(1).Str("a").Rec(R::ObjectNullMultiple256).U8(2);
        cases.push_back({"run of nulls for a member", s.End().Bytes()});
    }
    cases.push_back({"reference to a missing object",
                     header().Rec(R::ArraySingleObject).I32(1).I32(1).Rec(R::MemberReference).I32(9).End().Bytes()});
    cases.push_back({"root missing", Stream().Header(5).End().Bytes()});
    cases.push_back({"id used twice", header().Rec(R::BinaryObjectString).I32(1).Str("a").Rec(R::BinaryObjectString).I32(1).Str("b").End().Bytes()});
    // This record borrows its class description from an earlier object, here id 7, which never
    // appeared.
    cases.push_back({"metadata not seen", header().Rec(R::ClassWithId).I32(1).I32(7).End().Bytes()});
    cases.push_back({"unknown library", header().Rec(R::ClassWithMembers).I32(1).Str("C").I32(0).I32(3).End().Bytes()});
    cases.push_back({"unknown record", header().U8(0x20).End().Bytes()});
    cases.push_back({"remoting message", header().Rec(R::MethodCall).I32(0).End().Bytes()});
    cases.push_back({"unknown primitive",
                     header().Rec(R::ArraySinglePrimitive).I32(1).I32(1).U8(4).U8(0).End().Bytes()});
    {
        // Each object's only member is the next object, so the nesting grows by one level a turn.
        // The negative ids run from -1 to -100 and stay distinct, which keeps a repeated id from
        // being the cause.
        Stream s = header();
        // Inline objects nested far deeper than any record of the game.
        for (int i = 0; i < 100; ++i)
            s.Rec(R::SystemClassWithMembersAndTypes).I32(-(i + 1)).Str("N").I32(1).Str("n").U8(static_cast<uint8_t>(B::SystemClass)).Str("N");
        cases.push_back({"nested too deeply", s.End().Bytes()});
    }
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadNrbf(c.bytes), NrbfError);
    }
}

}  // namespace
