#pragma once
// An MS-NRBF stream as read: every object of the stream (classes, arrays,
// strings, inline value objects) with its values, references resolved to
// object indexes. The reader builds it; readers of particular records (the
// save file) walk it by member name. Values of all objects sit in one flat
// array; an object knows where its run starts. The graph keeps a copy of the
// stream; type names of arrays and packed primitive arrays point into it, so
// a graph can be moved but not copied.

#include "core/nrbf/NrbfFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct NrbfTypeInfo {
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive and PrimitiveArray
    std::string_view className;                     // SystemClass and Class (into the stream)
    int32_t libraryId = 0;                          // Class
};

struct NrbfClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0 for the system library
    std::vector<std::string> memberNames;
    std::vector<NrbfTypeInfo> memberTypes;  // empty when the stream gave no types
};

struct NrbfValue {
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Double, Text, Object };
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    int32_t object = -1;  // Object: index into NrbfGraph::objects; Text: index into texts
    union {
        int64_t i = 0;  // Bool, Int, and the ticks of TimeSpan / DateTime
        uint64_t u;     // UInt
        double d;       // Double, Single
    };
};

struct NrbfArrayInfo {
    NrbfTypeInfo elementType;
    int32_t rank = 1;
    std::vector<int32_t> lengths;  // of every dimension, when rank > 1
    // Arrays of fixed-size primitives keep their elements as the stream's
    // bytes (little-endian) instead of one value each; read them with Element.
    bool packed = false;
    const char* raw = nullptr;
};

struct NrbfObject {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    int32_t id = 0;
    int32_t classIndex = -1;  // Class: index into NrbfGraph::classes
    int32_t extra = -1;       // Array: index into arrays; String: index into texts
    uint32_t first = 0;       // the object's values: members in class order, or elements
    uint32_t count = 0;
};

struct NrbfGraph {
    NrbfGraph() = default;
    NrbfGraph(NrbfGraph&&) = default;
    NrbfGraph& operator=(NrbfGraph&&) = default;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;

    std::vector<char> source;  // the stream's bytes
    int32_t rootId = 0;
    int32_t root = -1;  // index of the root object, -1 when the root is null
    std::vector<NrbfObject> objects;
    std::vector<NrbfValue> values;
    std::vector<NrbfClassInfo> classes;
    std::vector<NrbfArrayInfo> arrays;
    std::vector<std::string> texts;
    std::unordered_map<int32_t, std::string> libraries;

    // The values of a class object or of an array that is not packed.
    std::span<const NrbfValue> Values(const NrbfObject& object) const {
        if (object.kind == NrbfObject::Kind::Array && ArrayOf(object).packed)
            return {};
        return {values.data() + object.first, object.count};
    }
    // Element i of an array (i < count), packed or not.
    NrbfValue Element(const NrbfObject& array, uint32_t i) const;
    const NrbfClassInfo& ClassOf(const NrbfObject& object) const {
        return classes[static_cast<size_t>(object.classIndex)];
    }
    const NrbfArrayInfo& ArrayOf(const NrbfObject& object) const {
        return arrays[static_cast<size_t>(object.extra)];
    }
    std::string_view TextOf(const NrbfObject& object) const {
        return texts[static_cast<size_t>(object.extra)];
    }
    // The member of a class object by name, or nullptr.
    const NrbfValue* Member(const NrbfObject& object, std::string_view name) const;
    // The library name of a class object ("" for the system library).
    std::string_view LibraryOf(const NrbfObject& object) const;
};
