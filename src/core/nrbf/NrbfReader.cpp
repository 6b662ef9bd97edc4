/*
 * Builds an NrbfGraph from a binary stream in one forward pass. Read takes the header and then
 * top-level records until the end record. ObjectRecord makes each object and reads its contents
 * through Members or ArrayElements, which call RecordValue, which comes back to ObjectRecord for
 * nested objects. References are only noted on the way and turned into object indexes by Resolve
 * at the end, since they may name objects that come later. Tables for ids, class layouts and
 * libraries are shared by these steps, and errors leave as NrbfError.
 */
#include "core/nrbf/NrbfReader.h"

#include "core/nrbf/NrbfInput.h"

#include <unordered_map>

namespace {

// Bounds the recursion, and with it the stack used. Top-level objects have depth 0, so depth 64 is
// still read and 65 fails.
constexpr int kMaxDepth = 64;

class Reader : private NrbfInput {
public:
    // At most one value per input byte (plus a little): every stream the
    // class library writes for the records keeps to it.
    explicit Reader(std::string_view bytes) : NrbfInput(static_cast<uint64_t>(bytes.size()) + 1024) {
        // The copy is made first and then read, so that names and packed arrays point into
        // graph_.source and not into the caller's bytes. Moving the graph keeps the vector's
        // buffer, so these pointers survive the return.
        graph_.source.assign(bytes.begin(), bytes.end());
        Start(std::string_view(graph_.source.data(), graph_.source.size()));
        // Room for a typical stream's objects (a small one takes about 20
        // bytes); ids near zero, as writers hand them out, are looked up in a
        // table, others in a map.
        size_t objects = bytes.size() / 24 + 16;
        // The reserved sizes are estimates, not limits: the vectors still grow when a stream needs
        // more.
        graph_.objects.reserve(objects);
        graph_.values.reserve(bytes.size() / 4 + 16);
        graph_.arrays.reserve(bytes.size() / 128 + 4);
        // The table covers ids from -dense_ to dense_ - 1. For 2400 bytes, objects is 116, dense_
        // is 232 and the table has 464 entries, for ids -232 to 231. An entry of -1 means the id
        // is free.
        dense_ = static_cast<int64_t>(objects) * 2;
        denseIds_.assign(static_cast<size_t>(dense_) * 2, -1);
        metadata_.reserve(64);
    }

    NrbfGraph Read() {
        if (Byte() != static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader))
            Fail("the stream does not start with a header");
        graph_.rootId = Int32();
        Int32();  // header id
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version");
        // Reading stops at the end record; bytes after it are not looked at.
        for (;;) {
            uint8_t type = Byte();
            if (type == static_cast<uint8_t>(NrbfRecord::MessageEnd))
                break;
            if (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
                Library();
                continue;
            }
            if (!IsObjectRecord(type))
                Fail("record " + std::to_string(type) + " cannot stand at the top level");
            ObjectRecord(type, 0);
        }
        Resolve();
        // The move is needed: graph_ is a member, so a plain return would ask for the deleted copy
        // constructor. The reader is spent afterwards.
        return std::move(graph_);
    }

private:
    // Holds an index rather than a pointer because values moves in memory as it grows.
    struct PendingRef {
        size_t value;  // index into the graph's values
        int32_t id;
    };

    void Library() {
        int32_t id = Int32();
        std::string name = String();
        if (!graph_.libraries.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " used twice");
    }

    // A library record has to come before the first class or type that names its id.
    void CheckLibrary(int32_t id) const {
        if (!graph_.libraries.count(id))
            Fail("unknown library id " + std::to_string(id));
    }

    // Reads what follows a type code, which depends on the code. Types that carry nothing more
    // consume no bytes here; reading too much or too little would put every later read out of
    // step.
    void AdditionalInfo(NrbfTypeInfo& info) {
        switch (info.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            info.primitive = PrimitiveCode();
            if (info.primitive == NrbfPrimitive::Null || info.primitive == NrbfPrimitive::String)
                Fail("invalid primitive member type");
            break;
        case NrbfBinaryType::SystemClass:
            info.className = View();
            break;
        case NrbfBinaryType::Class:
            info.className = View();
            info.libraryId = Int32();
            CheckLibrary(info.libraryId);
            break;
        default:
            break;
        }
    }

    // Reads a primitive that stands without a record byte before it. For Char and Decimal the
    // characters go into texts and the value keeps their index.
    NrbfValue Primitive(NrbfPrimitive p) {
        std::string text;
        NrbfValue v = ReadPrimitive(p, text);
        if (v.kind == NrbfValue::Kind::Text)
            v.object = Text(std::move(text));
        return v;
    }

    int32_t Text(std::string s) {
        graph_.texts.push_back(std::move(s));
        return static_cast<int32_t>(graph_.texts.size() - 1);
    }

    // A new object with `slots` values (null until read).
    int32_t NewObject(NrbfObject::Kind kind, int32_t id, uint64_t slots) {
        // Spent before the resize, so an oversized length fails before memory is taken for it. The
        // extra 1 pays for the object itself, so an empty one costs something too.
        Spend(slots + 1);
        int32_t index = static_cast<int32_t>(graph_.objects.size());
        NrbfObject o;
        o.kind = kind;
        o.id = id;
        o.first = static_cast<uint32_t>(graph_.values.size());
        o.count = static_cast<uint32_t>(slots);
        graph_.objects.push_back(o);
        graph_.values.resize(graph_.values.size() + static_cast<size_t>(slots));
        // Id 0 is not registered: several objects may carry it, and no reference can reach them.
        if (id != 0 && !RegisterId(id, index))
            Fail("object id " + std::to_string(id) + " used twice");
        return index;
    }

    bool RegisterId(int32_t id, int32_t index) {
        // Summed in 64 bits, as an id near the int32_t limits would overflow. With dense_ at 232,
        // id -1 lands in entry 231, while id 500 gives 732, beyond the 464 entries, and goes to
        // the map.
        int64_t at = static_cast<int64_t>(id) + dense_;
        if (at >= 0 && at < static_cast<int64_t>(denseIds_.size())) {
            int32_t& slot = denseIds_[static_cast<size_t>(at)];
            if (slot >= 0)
                return false;
            slot = index;
            return true;
        }
        return sparseIds_.emplace(id, index).second;
    }

    // Must choose between table and map by the same test as RegisterId, or registered ids would
    // not be found. Gives -1 for an unknown id.
    int32_t FindId(int32_t id) const {
        int64_t at = static_cast<int64_t>(id) + dense_;
        if (at >= 0 && at < static_cast<int64_t>(denseIds_.size()))
            return denseIds_[static_cast<size_t>(at)];
        auto it = sparseIds_.find(id);
        return it == sparseIds_.end() ? -1 : it->second;
    }

    NrbfObject& Obj(int32_t index) { return graph_.objects[static_cast<size_t>(index)]; }
    // The reference holds only until values next grows, so do not keep it across a call that may
    // create an object.
    NrbfValue& Slot(int32_t object, uint64_t i) {
        return graph_.values[Obj(object).first + static_cast<size_t>(i)];
    }

    // A value in a member or element position that holds a record (anything
    // but an inline primitive), stored in slot `i` of `owner`. Returns the
    // number of slots it fills (more than one for a run of nulls in an array).
    int32_t RecordValue(int32_t owner, uint64_t i, int depth, bool inArray) {
        // Loops because library records may stand before the value; they are taken in and the next
        // record is tried.
        for (;;) {
            uint8_t type = Byte();
            switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::BinaryLibrary:
                Library();
                continue;
            case NrbfRecord::ObjectNull:
                // Nothing to store: NewObject has already left the slot null. The same goes for a
                // run of nulls.
                return 1;
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::ObjectNullMultiple: {
                if (!inArray)
                    Fail("a run of nulls outside an array");
                int32_t n = type == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256) ? Byte() : Count();
                // Zero is refused because the caller counts on at least one slot being filled.
                if (n <= 0)
                    Fail("an empty run of nulls");
                return n;
            }
            case NrbfRecord::MemberReference: {
                int32_t id = Int32();
                // The slot is marked as an object now, but its index stays -1 until Resolve fills
                // it in.
                size_t at = Obj(owner).first + static_cast<size_t>(i);
                graph_.values[at].kind = NrbfValue::Kind::Object;
                pending_.push_back({at, id});
                return 1;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                NrbfPrimitive p = PrimitiveCode();
                if (p == NrbfPrimitive::Null || p == NrbfPrimitive::String)
                    Fail("invalid boxed primitive");
                NrbfValue v = Primitive(p);
                Slot(owner, i) = v;
                return 1;
            }
            default: {
                if (!IsObjectRecord(type))
                    Fail("record " + std::to_string(type) + " cannot stand for a value");
                // The object is read before the slot is looked up: reading it appends to values
                // and may move them. A string in this position is stored as an object too, not as
                // Text.
                int32_t object = ObjectRecord(type, depth + 1);
                NrbfValue& v = Slot(owner, i);
                v.kind = NrbfValue::Kind::Object;
                v.object = object;
                return 1;
            }
            }
        }
    }

    void Members(int32_t object, int depth) {
        uint32_t n = Obj(object).count;
        for (uint32_t i = 0; i < n; ++i) {
            // Fetched anew for each member, because a nested class record appends to classes and
            // may move them.
            const NrbfClassInfo& cls = graph_.classes[static_cast<size_t>(Obj(object).classIndex)];
            // Only members declared primitive stand bare in the stream. All others, and every
            // member of a class without types, start with a record byte.
            if (!cls.memberTypes.empty() && cls.memberTypes[i].type == NrbfBinaryType::Primitive) {
                NrbfPrimitive p = cls.memberTypes[i].primitive;
                NrbfValue v = Primitive(p);
                Slot(object, i) = v;
            } else if (RecordValue(object, i, depth, false) != 1) {
                Fail("a run of nulls outside an array");
            }
        }
    }

    int32_t ClassRecord(NrbfRecord record, int depth) {
        int32_t id = Int32();
        NrbfClassInfo info;
        info.name = String();
        int32_t n = Count();
        // Each name takes at least its length byte, so a count above the bytes left is refused
        // before the reserve.
        Need(static_cast<uint64_t>(n));
        // Pays for the names; NewObject then pays for the slots and the object. A class with 3
        // members costs 3 + 4 = 7.
        Spend(static_cast<uint64_t>(n));
        info.memberNames.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            info.memberNames.push_back(String());
        bool typed = record == NrbfRecord::SystemClassWithMembersAndTypes || record == NrbfRecord::ClassWithMembersAndTypes;
        if (typed) {
            Need(static_cast<uint64_t>(n));
            info.memberTypes.resize(static_cast<size_t>(n));
            // Two passes, as the stream gives all type codes first and then the additional info in
            // the same order.
            for (auto& t : info.memberTypes)
                t.type = BinaryTypeCode();
            for (auto& t : info.memberTypes)
                AdditionalInfo(t);
        }
        if (record == NrbfRecord::ClassWithMembers || record == NrbfRecord::ClassWithMembersAndTypes) {
            info.libraryId = Int32();
            CheckLibrary(info.libraryId);
        }
        graph_.classes.push_back(std::move(info));
        int32_t classIndex = static_cast<int32_t>(graph_.classes.size() - 1);
        int32_t object = NewObject(NrbfObject::Kind::Class, id, static_cast<uint64_t>(n));
        Obj(object).classIndex = classIndex;
        // Stored under the id of this object, and before its members are read, so that a nested
        // object of the same class, such as the next node of a list, can already refer to the
        // layout.
        if (!metadata_.emplace(id, classIndex).second)
            Fail("class metadata " + std::to_string(id) + " given twice");
        Members(object, depth);
        return object;
    }

    // lengths: of every dimension when rank > 1, else empty.
    int32_t NewArray(int32_t id, const NrbfTypeInfo& element, int32_t rank, std::vector<int32_t> lengths, uint64_t count) {
        // The object and its array entry are made before any element is read, so nested arrays get
        // later entries.
        int32_t object = NewObject(NrbfObject::Kind::Array, id, count);
        graph_.arrays.push_back({element, rank, std::move(lengths), false, nullptr});
        Obj(object).extra = static_cast<int32_t>(graph_.arrays.size() - 1);
        return object;
    }

    int32_t ArrayElements(int32_t object, int depth) {
        uint64_t count = Obj(object).count;
        // This reference goes stale once an element appends to arrays. It is used only up to the
        // loop of bare primitives, which adds no arrays.
        const NrbfTypeInfo& type = graph_.arrays[static_cast<size_t>(Obj(object).extra)].elementType;
        if (type.type == NrbfBinaryType::Primitive) {
            NrbfPrimitive p = type.primitive;
            for (uint64_t i = 0; i < count; ++i) {
                NrbfValue v = Primitive(p);
                Slot(object, i) = v;
            }
            return object;
        }
        // Counts slots, not records: with 5 elements, a value, a run of 3 nulls and a value bring
        // it to 1, 4 and 5. A run longer than the slots left fails.
        uint64_t filled = 0;
        while (filled < count) {
            int32_t n = RecordValue(object, filled, depth, true);
            if (static_cast<uint64_t>(n) > count - filled)
                Fail("a run of nulls overruns its array");
            filled += static_cast<uint64_t>(n);
        }
        return object;
    }

    int32_t ObjectRecord(uint8_t type, int depth) {
        if (depth > kMaxDepth)
            Fail("objects nested too deeply");
        auto record = static_cast<NrbfRecord>(type);
        switch (record) {
        case NrbfRecord::ClassWithId: {
            int32_t id = Int32();
            int32_t metadataId = Int32();
            // The record carries no names or types of its own; it reuses the layout of an object
            // read earlier, whose id it gives.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                Fail("class metadata " + std::to_string(metadataId) + " not seen before");
            int32_t classIndex = it->second;
            size_t n = graph_.classes[static_cast<size_t>(classIndex)].memberNames.size();
            int32_t object = NewObject(NrbfObject::Kind::Class, id, n);
            Obj(object).classIndex = classIndex;
            Members(object, depth);
            return object;
        }
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
            return ClassRecord(record, depth);
        case NrbfRecord::BinaryObjectString: {
            int32_t id = Int32();
            std::string text = String();
            int32_t object = NewObject(NrbfObject::Kind::String, id, 0);
            Obj(object).extra = Text(std::move(text));
            return object;
        }
        case NrbfRecord::ArraySinglePrimitive: {
            int32_t id = Int32();
            int32_t length = Count();
            NrbfTypeInfo element{NrbfBinaryType::Primitive, PrimitiveCode(), {}, 0};
            if (element.primitive == NrbfPrimitive::Null || element.primitive == NrbfPrimitive::String)
                Fail("invalid primitive array type");
            size_t width = FixedWidth(element.primitive);
            if (width == 0) {
                Need(static_cast<uint64_t>(length));  // every element takes a byte at least
                int32_t object = NewArray(id, element, 1, {}, static_cast<uint64_t>(length));
                return ArrayElements(object, depth);
            }
            // In 64 bits, since the largest length times 8 does not fit in 32. 1000 elements of 4
            // bytes need 4000 bytes and cost 1000 from the budget, plus 1 for the object.
            uint64_t bytes = static_cast<uint64_t>(length) * width;
            Need(bytes);
            Spend(static_cast<uint64_t>(length));
            // Made with no slots, as the elements stay in the stream's bytes. The count is set
            // afterwards, so first and count do not describe a run in values for a packed array.
            int32_t object = NewArray(id, element, 1, {}, 0);
            Obj(object).count = static_cast<uint32_t>(length);
            NrbfArrayInfo& info = graph_.arrays.back();
            info.packed = true;
            info.raw = Here();
            Skip(static_cast<size_t>(bytes));
            return object;
        }
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: {
            int32_t id = Int32();
            int32_t length = Count();
            NrbfTypeInfo element;
            element.type = record == NrbfRecord::ArraySingleObject ? NrbfBinaryType::Object : NrbfBinaryType::String;
            // The length is not compared with the bytes left, because one short record can stand
            // for many nulls. The budget, spent in NewArray, limits it instead.
            int32_t object = NewArray(id, element, 1, {}, static_cast<uint64_t>(length));
            return ArrayElements(object, depth);
        }
        case NrbfRecord::BinaryArray: {
            int32_t id = Int32();
            uint8_t arrayType = Byte();
            if (arrayType > 5)
                Fail("unknown array type");
            int32_t rank = Count();
            if (rank < 1 || rank > 32)
                Fail("array rank out of range");
            std::vector<int32_t> lengths;
            if (rank > 1)
                lengths.reserve(static_cast<size_t>(rank));
            uint64_t total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t length = Count();
                if (rank > 1)
                    lengths.push_back(length);
                total *= static_cast<uint64_t>(length);
                // Tested after each dimension, so the product is held down before the next factor.
                // Lengths 3 and 4 give 12 slots in one flat run; a length of 0 gives an empty
                // array.
                if (total > BudgetLeft())
                    Fail("the stream holds more values than its size allows");
            }
            // The bounds must be read to stay in step with the stream, but the graph does not keep
            // them.
            if (arrayType >= 3)
                for (int32_t i = 0; i < rank; ++i)
                    Int32();  // lower bounds
            NrbfTypeInfo element;
            element.type = BinaryTypeCode();
            AdditionalInfo(element);
            int32_t object = NewArray(id, element, rank, std::move(lengths), total);
            return ArrayElements(object, depth);
        }
        default:
            Fail("record " + std::to_string(type) + " is not an object");
        }
    }

    void Resolve() {
        for (const PendingRef& ref : pending_) {
            int32_t target = FindId(ref.id);
            // Thrown without a byte position, as reading is already over and the position would
            // not point at the reference.
            if (target < 0)
                throw NrbfError("reference to missing object " + std::to_string(ref.id));
            graph_.values[ref.value].object = target;
        }
        // A root id of 0 leaves root at -1, the mark of a null root.
        if (graph_.rootId != 0) {
            graph_.root = FindId(graph_.rootId);
            if (graph_.root < 0)
                throw NrbfError("the root object is missing");
        }
    }

    NrbfGraph graph_;
    int64_t dense_ = 0;
    std::vector<int32_t> denseIds_;  // object index by id + dense_
    std::unordered_map<int32_t, int32_t> sparseIds_;
    // Class index by the id of the object whose record first gave the layout.
    std::unordered_map<int32_t, int32_t> metadata_;
    std::vector<PendingRef> pending_;
};

}  // namespace

// Throws NrbfError when the stream cannot be read. The graph owns a copy of the bytes, so the
// caller may drop its own once this returns.
NrbfGraph ReadNrbf(std::string_view bytes) {
    return Reader(bytes).Read();
}
