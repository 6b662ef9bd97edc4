/*
 * Answers questions about a finished graph without changing it: an array element as a value, a
 * class member by name, the library of a class. Element hides whether an array keeps ready values
 * or raw stream bytes.
 */
#include "core/nrbf/NrbfGraph.h"

#include <bit>
#include <cstring>

namespace {

template <typename T>
T At(const char* raw, uint32_t i) {
    T v;
    // Copied rather than read through a cast pointer, since the bytes may not be aligned for T.
    // Element 3 of an int32_t array comes from bytes 12 to 15.
    std::memcpy(&v, raw + static_cast<size_t>(i) * sizeof(T), sizeof(T));
    return v;
}

}  // namespace

NrbfValue NrbfGraph::Element(const NrbfObject& array, uint32_t i) const {
    const NrbfArrayInfo& info = ArrayOf(array);
    if (!info.packed)
        return values[array.first + i];
    // Packed elements have no entry in values, so the value is built from the bytes on each call.
    NrbfValue v;
    v.primitive = info.elementType.primitive;
    const char* r = info.raw;
    switch (v.primitive) {
    case NrbfPrimitive::Boolean: v.kind = NrbfValue::Kind::Bool; v.i = At<uint8_t>(r, i) != 0; break;
    case NrbfPrimitive::Byte: v.kind = NrbfValue::Kind::UInt; v.u = At<uint8_t>(r, i); break;
    case NrbfPrimitive::SByte: v.kind = NrbfValue::Kind::Int; v.i = At<int8_t>(r, i); break;
    case NrbfPrimitive::Int16: v.kind = NrbfValue::Kind::Int; v.i = At<int16_t>(r, i); break;
    case NrbfPrimitive::UInt16: v.kind = NrbfValue::Kind::UInt; v.u = At<uint16_t>(r, i); break;
    case NrbfPrimitive::Int32: v.kind = NrbfValue::Kind::Int; v.i = At<int32_t>(r, i); break;
    case NrbfPrimitive::UInt32: v.kind = NrbfValue::Kind::UInt; v.u = At<uint32_t>(r, i); break;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: v.kind = NrbfValue::Kind::Int; v.i = At<int64_t>(r, i); break;
    case NrbfPrimitive::UInt64: v.kind = NrbfValue::Kind::UInt; v.u = At<uint64_t>(r, i); break;
    // The bits are taken as a float first and then widened to double, which is exact.
    case NrbfPrimitive::Single: v.kind = NrbfValue::Kind::Double; v.d = std::bit_cast<float>(At<uint32_t>(r, i)); break;
    case NrbfPrimitive::Double: v.kind = NrbfValue::Kind::Double; v.d = std::bit_cast<double>(At<uint64_t>(r, i)); break;
    default: break;
    }
    return v;
}

const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view name) const {
    if (object.kind != NrbfObject::Kind::Class)
        return nullptr;
    const NrbfClassInfo& info = ClassOf(object);
    // The first match wins. The pointer returned leads into values and holds only until that
    // vector grows or goes.
    for (size_t i = 0; i < info.memberNames.size() && i < object.count; ++i)
        if (info.memberNames[i] == name)
            return &values[object.first + i];
    return nullptr;
}

std::string_view NrbfGraph::LibraryOf(const NrbfObject& object) const {
    if (object.kind != NrbfObject::Kind::Class)
        return {};
    auto it = libraries.find(ClassOf(object).libraryId);
    return it == libraries.end() ? std::string_view{} : std::string_view(it->second);
}
