// Reading the UserData graph in one pass over the stream, with no graph in
// between. Each reference met in a record says what the object it names will
// be (a dictionary of sets, a level, a list's flags, ...) and where its
// contents go; when that object's record arrives it is decoded into that place
// at once. Objects no part of the record needs (the comparers, unknown
// members) are read with every check and set aside.
//
// The same structural checks as the graph reader are made on the way (header,
// record and type codes, libraries, ids, nesting, the budget of values), but
// whatever does not fit, damaged or merely unusual, ends the pass as Unusual
// and the graph reader decides. Only a stream that fits the layout end to end
// comes back as a record.

#include "core/SaveFile.h"
#include "core/SaveFileReaders.h"
#include "core/nrbf/NrbfInput.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <type_traits>
#include <vector>

namespace {

using SaveFileReaders::Field;
using SaveFileReaders::FieldCount;
using SaveFileReaders::kFieldNames;

// The pass cannot follow the stream; the graph reader takes over.
struct Unusual {};


// What a class is, told by the last part of its name as the graph reader
// tells it ("Dictionary`2[...]" is a dictionary, whatever its namespace).
enum class ClassKind : uint8_t { Other, User, Complect, Level, Dictionary, Set, List };
constexpr std::string_view kKindNames[] = {"UserData", "ComplectData", "LevelData", "Dictionary`2", "HashSet`1", "List`1"};

ClassKind KindOf(std::string_view name) {
    size_t generic = name.find('[');
    size_t dot = name.substr(0, generic).rfind('.');
    std::string_view have = dot == std::string_view::npos ? name : name.substr(dot + 1);
    have = have.substr(0, have.find('`'));
    for (size_t k = 0; k < std::size(kKindNames); ++k)
        if (have == kKindNames[k].substr(0, kKindNames[k].find('`')))
            return static_cast<ClassKind>(k + 1);
    return ClassKind::Other;
}

// What an object named by a reference is to become.
enum class Role : uint8_t {
    Ignore,                                       // read and checked, not kept
    User,                                         // the root
    Complects, Levels, Flags, Lists,              // dictionaries
    ComplectPairs, LevelPairs, FlagPairs, ListPairs,  // their pair arrays
    Remote, Elements,                             // the set of downloaded sets and its array
    Complect, Level, List, Items,                 // records, a list, a list's flags
};

struct Task {
    Role role = Role::Ignore;
    void* target = nullptr;
    int32_t version = 0;  // the collection's recorded version (pairs, elements, items)
    int32_t size = 0;     // a list's size (items)
    int32_t next = -1;    // the next list waiting for the same flag array (items)
};

struct Value {
    enum Kind : uint8_t { Null, Bool, Int, UInt, Other, Ref } kind = Null;
    union {
        int64_t i = 0;  // Bool, Int, and the id of Ref
        uint64_t u;     // UInt
    };
};

struct MemberType {
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;
};

// Member layouts read without the general member loop: a dictionary's pair
// of an int key and a flag, or of an int key and an object; a list of flags: its array, size and version.
enum class Shape : uint8_t { Other, FlagPair, RecordPair, List };

struct ClassMeta {
    int32_t id = 0;
    ClassKind kind = ClassKind::Other;
    Shape shape = Shape::Other;
    bool typed = false;
    uint32_t first = 0;  // into the pass's member types
    uint32_t count = 0;
    std::array<int32_t, FieldCount> at{};  // the first member of each name, -1 when absent
};

constexpr int kMaxDepth = 64;
constexpr size_t kMaxClasses = 256;
constexpr size_t kMaxLibraries = 64;

// The state of an object id: 0 not met yet; > 0 named by a reference, waiting
// with task (state - 1); or one of these.
constexpr int32_t kSeen = -1;           // read, not part of the record
constexpr int32_t kTaken = -2;          // read into the record
constexpr int32_t kEmptyItems = -3;     // the empty flag array that lists share
constexpr int32_t kAwaitedAside = -4;   // named only by members that are not kept

class Pass : private NrbfInput {
public:
    explicit Pass(std::string_view bytes)
        : NrbfInput(static_cast<uint64_t>(bytes.size()) + 1024), idLimit_(bytes.size() / 4 + 64) {
        Start(bytes);
        classes_.reserve(kMaxClasses);  // a class's metadata stays put while its objects are read
        // Room for the ids of a file of this size as writers number them (an
        // object takes some 30 bytes or more; objects inline in arrays take
        // negative ids), so the tables seldom grow on the way.
        size_t ids = static_cast<size_t>(std::min<uint64_t>(bytes.size() / 32 + 64, idLimit_));
        positive_.resize(ids, 0);
        negative_.resize(ids, 0);
    }

    SaveFileReaders::OnePass Run(UserData& out) {
        if (Byte() != static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader))
            throw Unusual{};
        int32_t rootId = Int32();
        Int32();  // header id
        if (Int32() != 1 || Int32() != 0)
            throw Unusual{};
        if (rootId != 0)
            Await(rootId, Role::User, &out);
        for (;;) {
            uint8_t type = Byte();
            if (type == static_cast<uint8_t>(NrbfRecord::MessageEnd))
                break;
            if (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
                Library();
                continue;
            }
            if (!IsObjectRecord(type))
                throw Unusual{};
            Object(type, 0, nullptr);
        }
        if (awaited_ != 0)
            throw Unusual{};
        return rootId == 0 ? SaveFileReaders::OnePass::NullRoot : SaveFileReaders::OnePass::Record;
    }

private:
    // --- ids and tasks ---

    [[gnu::always_inline]] int32_t& State(int32_t id) {
        std::vector<int32_t>& table = id > 0 ? positive_ : negative_;
        uint64_t at = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
        if (at >= table.size()) [[unlikely]]
            Grow(table, at);
        return table[static_cast<size_t>(at)];
    }

    [[gnu::noinline]] void Grow(std::vector<int32_t>& table, uint64_t at) {
        if (at >= idLimit_)
            throw Unusual{};
        table.resize(std::min<uint64_t>(std::max<uint64_t>(at + 1, table.size() * 2 + 64), idLimit_), 0);
    }

    [[gnu::always_inline]] int32_t& MetaSlot(int32_t id) {
        std::vector<int32_t>& table = id > 0 ? metaPositive_ : metaNegative_;
        uint64_t at = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
        if (at >= table.size()) [[unlikely]]
            GrowMeta(table, at);
        return table[static_cast<size_t>(at)];
    }

    [[gnu::noinline]] void GrowMeta(std::vector<int32_t>& table, uint64_t at) {
        if (at >= idLimit_)
            throw Unusual{};
        table.resize(static_cast<size_t>(at) + 1, -1);
    }

    int32_t NewTask(const Task& t) {
        int32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            tasks_[static_cast<size_t>(index)] = t;
        } else {
            index = static_cast<int32_t>(tasks_.size());
            tasks_.push_back(t);
        }
        return index;
    }

    // A reference to `id` met in the stream, for an object to become `role`.
    void Await(int32_t id, Role role, void* target, int32_t version = 0, int32_t size = 0) {
        if (id == 0)
            throw Unusual{};
        int32_t& state = State(id);
        if (role == Role::Ignore) {
            if (state == 0) {
                state = kAwaitedAside;
                ++awaited_;
            } else if (state > 0) {
                throw Unusual{};
            }
            return;
        }
        if (state == 0) {
            state = NewTask({role, target, version, size, -1}) + 1;
            ++awaited_;
            return;
        }
        if (role == Role::Items) {
            if (state > 0 && tasks_[static_cast<size_t>(state - 1)].role == Role::Items) {
                state = NewTask({role, target, version, size, state - 1}) + 1;
                return;
            }
            if (state == kEmptyItems) {
                *static_cast<BoolList*>(target) = BoolList::Restored({}, size, version);
                return;
            }
        }
        throw Unusual{};
    }

    // The task of an object record with this id that stands on its own (at
    // the top level, or inline in an object that is not kept).
    Task Claim(int32_t id, bool topLevel) {
        if (id == 0)
            return {};
        int32_t& state = State(id);
        if (state == 0) {
            state = kSeen;
            return {};
        }
        if (state == kAwaitedAside) {
            state = kSeen;
            --awaited_;
            return {};
        }
        if (state < 0 || !topLevel)
            throw Unusual{};
        Task t = tasks_[static_cast<size_t>(state - 1)];
        for (int32_t i = state - 1; i >= 0; i = tasks_[static_cast<size_t>(i)].next)
            free_.push_back(i);
        state = kTaken;
        --awaited_;
        return t;
    }

    // --- records and values ---

    void Library() {
        int32_t id = Int32();
        View();
        for (int32_t known : libraries_)
            if (known == id)
                throw Unusual{};
        if (libraries_.size() >= kMaxLibraries)
            throw Unusual{};
        libraries_.push_back(id);
    }

    void CheckLibrary(int32_t id) const {
        for (int32_t known : libraries_)
            if (known == id)
                return;
        throw Unusual{};
    }

    MemberType TypeInfo(NrbfBinaryType type) {
        MemberType t{type, NrbfPrimitive::None};
        switch (type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            t.primitive = PrimitiveCode();
            if (t.primitive == NrbfPrimitive::Null || t.primitive == NrbfPrimitive::String)
                throw Unusual{};
            break;
        case NrbfBinaryType::SystemClass:
            View();
            break;
        case NrbfBinaryType::Class:
            View();
            CheckLibrary(Int32());
            break;
        default:
            break;
        }
        return t;
    }

    Value Primitive(NrbfPrimitive p) {
        // The two kinds the records hold, read straight.
        if (p == NrbfPrimitive::Int32) {
            Value out;
            out.kind = Value::Int;
            out.i = Int32();
            return out;
        }
        if (p == NrbfPrimitive::Boolean) {
            Value out;
            out.kind = Value::Bool;
            out.i = Byte() != 0;
            return out;
        }
        NrbfValue v = ReadPrimitive(p, text_);
        Value out;
        switch (v.kind) {
        case NrbfValue::Kind::Bool: out.kind = Value::Bool; out.i = v.i; break;
        case NrbfValue::Kind::Int: out.kind = Value::Int; out.i = v.i; break;
        case NrbfValue::Kind::UInt: out.kind = Value::UInt; out.u = v.u; break;
        case NrbfValue::Kind::Null: break;
        default: out.kind = Value::Other; break;
        }
        return out;
    }

    // A class record's metadata, read in full or found by id (ClassWithId).
    [[gnu::always_inline]] const ClassMeta& Meta(NrbfRecord record, int32_t id) {
        if (record == NrbfRecord::ClassWithId) {
            int32_t metadataId = Int32();
            int32_t index = metadataId == 0 ? -1 : MetaSlot(metadataId);
            if (index < 0)
                throw Unusual{};
            return classes_[static_cast<size_t>(index)];
        }
        return NewMeta(record, id);
    }

    // Metadata read in full: the member names matched against the ones the
    // record uses once here, so objects of the class find them by index.
    [[gnu::noinline]] const ClassMeta& NewMeta(NrbfRecord record, int32_t id) {
        ClassMeta m;
        m.id = id;
        m.kind = KindOf(View());
        int32_t n = Count();
        Need(static_cast<uint64_t>(n));
        Spend(static_cast<uint64_t>(n));
        m.at.fill(-1);
        m.first = static_cast<uint32_t>(types_.size());
        m.count = static_cast<uint32_t>(n);
        for (int32_t i = 0; i < n; ++i) {
            std::string_view name = View();
            for (size_t f = 0; f < FieldCount; ++f)
                if (m.at[f] < 0 && name == kFieldNames[f])
                    m.at[f] = i;
        }
        m.typed = record == NrbfRecord::SystemClassWithMembersAndTypes || record == NrbfRecord::ClassWithMembersAndTypes;
        if (m.typed) {
            Need(static_cast<uint64_t>(n));
            types_.resize(types_.size() + static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i)
                types_[m.first + static_cast<uint32_t>(i)].type = BinaryTypeCode();
            for (int32_t i = 0; i < n; ++i) {
                MemberType& t = types_[m.first + static_cast<uint32_t>(i)];
                t = TypeInfo(t.type);
            }
        }
        if (m.typed && n == 2 && m.at[static_cast<size_t>(Field::key)] == 0 &&
            m.at[static_cast<size_t>(Field::value)] == 1 && types_[m.first].type == NrbfBinaryType::Primitive &&
            types_[m.first].primitive == NrbfPrimitive::Int32) {
            const MemberType& value = types_[m.first + 1];
            if (value.type != NrbfBinaryType::Primitive)
                m.shape = Shape::RecordPair;
            else if (value.primitive == NrbfPrimitive::Boolean)
                m.shape = Shape::FlagPair;
        }
        auto isInt = [&](uint32_t i) {
            return types_[m.first + i].type == NrbfBinaryType::Primitive && types_[m.first + i].primitive == NrbfPrimitive::Int32;
        };
        if (m.typed && m.kind == ClassKind::List && n == 3 && m.at[static_cast<size_t>(Field::items)] == 0 &&
            m.at[static_cast<size_t>(Field::size)] == 1 && m.at[static_cast<size_t>(Field::version)] == 2 &&
            types_[m.first].type != NrbfBinaryType::Primitive && isInt(1) && isInt(2))
            m.shape = Shape::List;
        if (record == NrbfRecord::ClassWithMembers || record == NrbfRecord::ClassWithMembersAndTypes)
            CheckLibrary(Int32());
        // Metadata is found again by the id of the object that brought it.
        if (id == 0 || classes_.size() >= kMaxClasses)
            throw Unusual{};
        int32_t& slot = MetaSlot(id);
        if (slot >= 0)
            throw Unusual{};
        slot = static_cast<int32_t>(classes_.size());
        classes_.push_back(m);
        return classes_.back();
    }

    // A value in a member or element position that holds a record. Inline
    // objects are read as objects not kept when `inlineAside`, else refused.
    // `run` is the number of slots filled (a run of nulls in an array).
    Value RecordValue(int depth, bool inArray, bool inlineAside, uint64_t& run) {
        run = 1;
        for (;;) {
            uint8_t type = Byte();
            switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::BinaryLibrary:
                Library();
                continue;
            case NrbfRecord::ObjectNull:
                return {};
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::ObjectNullMultiple: {
                if (!inArray)
                    throw Unusual{};
                int32_t n = type == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256) ? Byte() : Count();
                if (n <= 0)
                    throw Unusual{};
                run = static_cast<uint64_t>(n);
                return {};
            }
            case NrbfRecord::MemberReference: {
                Value v;
                v.kind = Value::Ref;
                v.i = Int32();
                return v;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                NrbfPrimitive p = PrimitiveCode();
                if (p == NrbfPrimitive::Null || p == NrbfPrimitive::String)
                    throw Unusual{};
                return Primitive(p);
            }
            default:
                if (!IsObjectRecord(type) || !inlineAside)
                    throw Unusual{};
                Object(type, depth + 1, nullptr);
                return {};
            }
        }
    }

    // One object record; `inlineTask` is the task of an object inline in an
    // array of the record (a dictionary's pair), else nullptr.
    void Object(uint8_t type, int depth, const Task* inlineTask) {
        if (depth > kMaxDepth)
            throw Unusual{};
        auto record = static_cast<NrbfRecord>(type);
        int32_t id = Int32();
        Task task;
        if (inlineTask) {
            if (id != 0) {
                int32_t& state = State(id);
                if (state != 0)
                    throw Unusual{};
                state = kTaken;
            }
            task = *inlineTask;
        } else {
            task = Claim(id, depth == 0);
        }
        switch (record) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
            ClassObject(Meta(record, id), depth, task);
            return;
        case NrbfRecord::BinaryObjectString:
            if (task.role != Role::Ignore)
                throw Unusual{};
            View();
            Spend(1);
            return;
        case NrbfRecord::ArraySinglePrimitive:
            PrimitiveArray(id, task);
            return;
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: {
            uint64_t length = static_cast<uint64_t>(Count());
            Spend(length + 1);
            RecordArray(length, NrbfBinaryType::Object, NrbfPrimitive::None, depth, task);
            return;
        }
        case NrbfRecord::BinaryArray: {
            uint8_t arrayType = Byte();
            if (arrayType > 5)
                throw Unusual{};
            int32_t rank = Count();
            if (rank < 1 || rank > 32)
                throw Unusual{};
            uint64_t total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                total *= static_cast<uint64_t>(Count());
                if (total > BudgetLeft())
                    throw Unusual{};
            }
            if (arrayType >= 3)
                for (int32_t i = 0; i < rank; ++i)
                    Int32();  // lower bounds
            MemberType element = TypeInfo(BinaryTypeCode());
            Spend(total + 1);
            if (rank != 1 && task.role != Role::Ignore)
                throw Unusual{};
            RecordArray(total, element.type, element.primitive, depth, task);
            return;
        }
        default:
            throw Unusual{};
        }
    }

    // --- objects not kept ---

    void AsideValue(const Value& v) {
        if (v.kind == Value::Ref)
            Await(static_cast<int32_t>(v.i), Role::Ignore, nullptr);
    }

    void PrimitiveArray(int32_t id, const Task& task) {
        int32_t length = Count();
        NrbfPrimitive p = PrimitiveCode();
        if (p == NrbfPrimitive::Null || p == NrbfPrimitive::String)
            throw Unusual{};
        size_t width = FixedWidth(p);
        if (width == 0) {
            if (task.role != Role::Ignore)
                throw Unusual{};
            Need(static_cast<uint64_t>(length));
            Spend(static_cast<uint64_t>(length) + 1);
            for (int32_t i = 0; i < length; ++i)
                Primitive(p);
            return;
        }
        uint64_t bytes = static_cast<uint64_t>(length) * width;
        Need(bytes);
        Spend(static_cast<uint64_t>(length));
        Spend(1);
        const char* raw = Here();
        Skip(static_cast<size_t>(bytes));
        switch (task.role) {
        case Role::Ignore:
            return;
        case Role::Elements: {
            if (p != NrbfPrimitive::Int32)
                throw Unusual{};
            auto& set = *static_cast<IntHashSet*>(task.target);
            for (int32_t i = 0; i < length; ++i) {
                int32_t v;
                std::memcpy(&v, raw + static_cast<size_t>(i) * 4, 4);
                set.Add(v);
            }
            set.RestoreVersion(task.version);
            return;
        }
        case Role::Items: {
            if (p != NrbfPrimitive::Boolean)
                throw Unusual{};
            if (length != 0 && task.next >= 0)
                throw Unusual{};  // a flag array with flags belongs to one list
            // The array starts all false; only the set flags are written.
            std::vector<bool> items(static_cast<size_t>(length));
            for (int32_t i = 0; i < length; ++i)
                if (raw[i] != 0)
                    items[static_cast<size_t>(i)] = true;
            for (const Task* t = &task;;) {
                auto& list = *static_cast<BoolList*>(t->target);
                if (t->next < 0) {
                    list = BoolList::Restored(std::move(items), t->size, t->version);
                    break;
                }
                list = BoolList::Restored(items, t->size, t->version);
                t = &tasks_[static_cast<size_t>(t->next)];
            }
            // Lists met later may still name the shared empty array.
            if (length == 0 && id != 0)
                State(id) = kEmptyItems;
            return;
        }
        default:
            throw Unusual{};
        }
    }

    // --- arrays of records ---

    void RecordArray(uint64_t count, NrbfBinaryType elementType, NrbfPrimitive primitive, int depth, const Task& task) {
        if (task.role == Role::Ignore) {
            if (elementType == NrbfBinaryType::Primitive) {
                for (uint64_t i = 0; i < count; ++i)
                    Primitive(primitive);
                return;
            }
            for (uint64_t filled = 0, run = 0; filled < count; filled += run) {
                AsideValue(RecordValue(depth, true, true, run));
                if (run > count - filled)
                    throw Unusual{};
            }
            return;
        }
        if (elementType == NrbfBinaryType::Primitive)
            throw Unusual{};
        switch (task.role) {
        case Role::ComplectPairs: Pairs<std::optional<ComplectData>>(count, depth, task); return;
        case Role::LevelPairs: Pairs<std::optional<LevelData>>(count, depth, task); return;
        case Role::FlagPairs: Pairs<bool>(count, depth, task); return;
        case Role::ListPairs: Pairs<std::optional<BoolList>>(count, depth, task); return;
        default: throw Unusual{};
        }
    }

    template <typename V>
    void Pairs(uint64_t count, int depth, const Task& task) {
        auto& d = *static_cast<IntDictionary<V>*>(task.target);
        d.Reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            // A pair that reuses metadata, as all but the first do: its id and
            // its class found here, with one check that the bytes are there.
            if (Left() >= 9 && static_cast<uint8_t>(Peek()) == static_cast<uint8_t>(NrbfRecord::ClassWithId)) {
                if (depth + 1 > kMaxDepth)
                    throw Unusual{};
                const char* at = Here();
                int32_t id, metadataId;
                std::memcpy(&id, at + 1, 4);
                std::memcpy(&metadataId, at + 5, 4);
                Skip(9);
                if (id != 0) {
                    int32_t& state = State(id);
                    if (state != 0)
                        throw Unusual{};
                    state = kTaken;
                }
                int32_t index = metadataId == 0 ? -1 : MetaSlot(metadataId);
                if (index < 0)
                    throw Unusual{};
                Task pair = task;
                pair.target = &d;
                ClassObject(classes_[static_cast<size_t>(index)], depth + 1, pair);
                continue;
            }
            uint8_t type;
            while ((type = Byte()) == static_cast<uint8_t>(NrbfRecord::BinaryLibrary))
                Library();
            auto record = static_cast<NrbfRecord>(type);
            if (record != NrbfRecord::ClassWithId && record != NrbfRecord::ClassWithMembersAndTypes &&
                record != NrbfRecord::SystemClassWithMembersAndTypes && record != NrbfRecord::ClassWithMembers &&
                record != NrbfRecord::SystemClassWithMembers)
                throw Unusual{};
            Task pair = task;
            pair.target = &d;
            Object(type, depth + 1, &pair);
        }
        d.RestoreVersion(task.version);
    }

    // --- class objects ---

    void ClassObject(const ClassMeta& m, int depth, const Task& task) {
        Spend(static_cast<uint64_t>(m.count) + 1);
        // The pairs, most of the objects of a record, read straight: what the
        // member loop and Pair below make of them, in the same order.
        if (m.shape == Shape::FlagPair && task.role == Role::FlagPairs) {
            Need(5);
            int32_t key;
            std::memcpy(&key, Here(), 4);
            bool value = Here()[4] != 0;
            Skip(5);
            static_cast<IntDictionary<bool>*>(task.target)->Add(key, value);
            return;
        }
        if (m.shape == Shape::List && task.role == Role::List) {
            uint64_t run;
            Value items = RecordValue(depth, false, false, run);
            Need(8);
            int32_t size, version;
            std::memcpy(&size, Here(), 4);
            std::memcpy(&version, Here() + 4, 4);
            Skip(8);
            ListOf(*static_cast<BoolList*>(task.target), items, size, version);
            return;
        }
        if (m.shape == Shape::RecordPair) {
            switch (task.role) {
            case Role::ComplectPairs: RecordPair<std::optional<ComplectData>>(task, Role::Complect, depth); return;
            case Role::LevelPairs: RecordPair<std::optional<LevelData>>(task, Role::Level, depth); return;
            case Role::ListPairs: RecordPair<std::optional<BoolList>>(task, Role::List, depth); return;
            default: break;
            }
        }
        if (task.role == Role::Ignore) {
            for (uint32_t i = 0; i < m.count; ++i) {
                if (m.typed && types_[m.first + i].type == NrbfBinaryType::Primitive) {
                    Primitive(types_[m.first + i].primitive);
                } else {
                    uint64_t run;
                    AsideValue(RecordValue(depth, false, true, run));
                }
            }
            return;
        }
        values_.resize(m.count);
        for (uint32_t i = 0; i < m.count; ++i) {
            if (m.typed && types_[m.first + i].type == NrbfBinaryType::Primitive) {
                values_[i] = Primitive(types_[m.first + i].primitive);
            } else {
                uint64_t run;
                values_[i] = RecordValue(depth, false, false, run);
            }
        }
        meta_ = &m;
        taken_ = 0;
        switch (task.role) {
        case Role::User: User(*static_cast<UserData*>(task.target)); break;
        case Role::Complects: Dictionary<std::optional<ComplectData>>(task, Role::ComplectPairs); break;
        case Role::Levels: Dictionary<std::optional<LevelData>>(task, Role::LevelPairs); break;
        case Role::Flags: Dictionary<bool>(task, Role::FlagPairs); break;
        case Role::Lists: Dictionary<std::optional<BoolList>>(task, Role::ListPairs); break;
        case Role::ComplectPairs: Pair<std::optional<ComplectData>>(task, Role::Complect); break;
        case Role::LevelPairs: Pair<std::optional<LevelData>>(task, Role::Level); break;
        case Role::FlagPairs: Pair<bool>(task, Role::Ignore); break;
        case Role::ListPairs: Pair<std::optional<BoolList>>(task, Role::List); break;
        case Role::Remote: Set(*static_cast<IntHashSet*>(task.target), task); break;
        case Role::Complect: Complect(*static_cast<ComplectData*>(task.target)); break;
        case Role::Level: Level(*static_cast<LevelData*>(task.target)); break;
        case Role::List: List(*static_cast<BoolList*>(task.target)); break;
        default: throw Unusual{};
        }
        // References in members the record does not keep still have to name
        // objects of the stream.
        for (uint32_t i = 0; i < m.count; ++i)
            if (values_[i].kind == Value::Ref && !Taken(i))
                AsideValue(values_[i]);
    }

    void Expect(ClassKind kind) const {
        if (meta_->kind != kind)
            throw Unusual{};
    }

    const Value* Member(Field f) const {
        int32_t i = meta_->at[static_cast<size_t>(f)];
        return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
    }
    bool Taken(uint32_t i) const {
        for (int k = 0; k < taken_; ++k)
            if (takenAt_[static_cast<size_t>(k)] == i)
                return true;
        return false;
    }
    void Take(Field f) { takenAt_[static_cast<size_t>(taken_++)] = static_cast<uint32_t>(meta_->at[static_cast<size_t>(f)]); }

    static int32_t AsInt(const Value& v) {
        if (v.kind == Value::Int && v.i >= INT32_MIN && v.i <= INT32_MAX)
            return static_cast<int32_t>(v.i);
        if (v.kind == Value::UInt && v.u <= INT32_MAX)
            return static_cast<int32_t>(v.u);
        throw Unusual{};
    }
    static bool AsBool(const Value& v) {
        if (v.kind != Value::Bool)
            throw Unusual{};
        return v.i != 0;
    }
    void Int(Field f, int32_t& out) const {
        if (const Value* v = Member(f))
            out = AsInt(*v);
    }
    void Bool(Field f, bool& out) const {
        if (const Value* v = Member(f))
            out = AsBool(*v);
    }
    int32_t RequiredInt(Field f) const {
        const Value* v = Member(f);
        if (!v)
            throw Unusual{};
        return AsInt(*v);
    }
    // An optional member that names an object of the record: the object is
    // made in place and awaited; null leaves it out.
    template <typename T>
    void Refer(Field f, std::optional<T>& out, Role role) {
        const Value* v = Member(f);
        if (!v || v->kind == Value::Null)
            return;
        if (v->kind != Value::Ref)
            throw Unusual{};
        Take(f);
        Await(static_cast<int32_t>(v->i), role, &out.emplace());
    }

    void User(UserData& u) {
        Expect(ClassKind::User);
        Int(Field::scores, u.scores);
        Int(Field::money, u.money);
        Bool(Field::avoidRate, u.avoidRate);
        Bool(Field::avoidAudio, u.avoidAudio);
        Bool(Field::avoidAd, u.avoidAd);
        Bool(Field::avoidDefaultLanguage, u.avoidDefaultLanguage);
        Refer(Field::complectsData, u.complectsData, Role::Complects);
        Refer(Field::remoteContent, u.remoteContent, Role::Remote);
        Bool(Field::tutorial1Passed, u.tutorial1Passed);
        Bool(Field::tutorial2Passed, u.tutorial2Passed);
        Bool(Field::tutorial3Passed, u.tutorial3Passed);
        Int(Field::currComplect, u.currComplect);
        Int(Field::currLevelOfComplect, u.currLevelOfComplect);
        Int(Field::currentWord, u.currentWord);
    }

    void Complect(ComplectData& c) {
        Expect(ClassKind::Complect);
        Refer(Field::levelsData, c.levelsData, Role::Levels);
        Bool(Field::opened, c.opened);
    }

    void Level(LevelData& l) {
        Expect(ClassKind::Level);
        Refer(Field::wordsStatus, l.wordsStatus, Role::Flags);
        Refer(Field::openedLetters, l.openedLetters, Role::Lists);
        Refer(Field::hidedLetters, l.hidedLetters, Role::Flags);
        Bool(Field::opened, l.opened);
    }

    // A dictionary with buckets awaits its pair array; the pairs are added
    // when it arrives, then the recorded version is put back.
    template <typename V>
    void Dictionary(const Task& task, Role pairs) {
        Expect(ClassKind::Dictionary);
        auto& d = *static_cast<IntDictionary<V>*>(task.target);
        int32_t version = RequiredInt(Field::Version);
        int32_t hashSize = RequiredInt(Field::HashSize);
        if (hashSize < 0)
            throw Unusual{};
        if (hashSize == 0) {
            d.RestoreVersion(version);
            return;
        }
        const Value* v = Member(Field::KeyValuePairs);
        if (!v || v->kind != Value::Ref)
            throw Unusual{};
        Take(Field::KeyValuePairs);
        d.InitializeBuckets(hashSize);
        Await(static_cast<int32_t>(v->i), pairs, &d, version);
    }

    // One key/value pair, added in array order. The dictionary's entries were
    // reserved for the whole array, so a value made in place stays where it is
    // until its record arrives.
    template <typename V>
    void Pair(const Task& task, Role valueRole) {
        auto& d = *static_cast<IntDictionary<V>*>(task.target);
        const Value* key = Member(Field::key);
        const Value* value = Member(Field::value);
        if (!key || !value)
            throw Unusual{};
        int32_t k = AsInt(*key);
        if constexpr (std::is_same_v<V, bool>) {
            d.Add(k, AsBool(*value));
        } else {
            if (value->kind == Value::Null) {
                d.Add(k, V{});
                return;
            }
            if (value->kind != Value::Ref)
                throw Unusual{};
            Take(Field::value);
            V& slot = d.Add(k, V{std::in_place});
            Await(static_cast<int32_t>(value->i), valueRole, &*slot);
        }
    }

    template <typename V>
    void RecordPair(const Task& task, Role valueRole, int depth) {
        int32_t key = Int32();
        uint64_t run;
        Value value = RecordValue(depth, false, false, run);
        auto& d = *static_cast<IntDictionary<V>*>(task.target);
        if (value.kind == Value::Null) {
            d.Add(key, V{});
            return;
        }
        if (value.kind != Value::Ref)
            throw Unusual{};
        V& slot = d.Add(key, V{std::in_place});
        Await(static_cast<int32_t>(value.i), valueRole, &*slot);
    }

    void Set(IntHashSet& s, const Task&) {
        Expect(ClassKind::Set);
        int32_t version = RequiredInt(Field::Version);
        int32_t capacity = RequiredInt(Field::Capacity);
        if (capacity < 0)
            throw Unusual{};
        if (capacity == 0) {
            s.RestoreVersion(version);
            return;
        }
        const Value* v = Member(Field::Elements);
        if (!v || v->kind != Value::Ref)
            throw Unusual{};
        Take(Field::Elements);
        s.InitializeCapacity(capacity);
        Await(static_cast<int32_t>(v->i), Role::Elements, &s, version);
    }

    void List(BoolList& list) {
        Expect(ClassKind::List);
        int32_t size = RequiredInt(Field::size);
        int32_t version = 0;
        Int(Field::version, version);
        const Value* items = Member(Field::items);
        if (items && items->kind == Value::Ref)
            Take(Field::items);
        ListOf(list, items ? *items : Value{}, size, version);
    }

    // A list with no array is empty; else it waits for its flag array.
    void ListOf(BoolList& list, const Value& items, int32_t size, int32_t version) {
        if (items.kind == Value::Null) {
            list = BoolList::Restored({}, size, version);
            return;
        }
        if (items.kind != Value::Ref)
            throw Unusual{};
        Await(static_cast<int32_t>(items.i), Role::Items, &list, version, size);
    }

    uint64_t idLimit_;
    std::vector<int32_t> positive_;  // state by id
    std::vector<int32_t> negative_;  // state by -id
    std::vector<Task> tasks_;
    std::vector<int32_t> free_;  // tasks done, to be reused
    int64_t awaited_ = 0;        // ids named by a reference whose record has not come yet
    std::vector<int32_t> libraries_;
    std::vector<ClassMeta> classes_;
    std::vector<int32_t> metaPositive_;  // index into classes_ by the id of the record that brought it, or -1
    std::vector<int32_t> metaNegative_;  // the same by -id
    std::vector<MemberType> types_;
    std::vector<Value> values_;  // the members of the class object being read
    const ClassMeta* meta_ = nullptr;
    std::array<uint32_t, 4> takenAt_{};
    int taken_ = 0;
    std::string text_;
};

}  // namespace

SaveFileReaders::OnePass SaveFileReaders::ReadOnePass(std::string_view bytes, UserData& out) {
    try {
        return Pass(bytes).Run(out);
    } catch (const Unusual&) {
    } catch (const std::exception&) {
        // NrbfError for bytes that run out or bad codes, length_error for a
        // list longer than its array, invalid_argument for a key given twice.
    }
    out = UserData{};
    return OnePass::Unusual;
}

std::optional<UserData> SaveFile::Decode(std::string_view bytes) {
    UserData user;
    switch (SaveFileReaders::ReadOnePass(bytes, user)) {
    case SaveFileReaders::OnePass::Record: return user;
    case SaveFileReaders::OnePass::NullRoot: return std::nullopt;
    case SaveFileReaders::OnePass::Unusual: break;
    }
    return SaveFileReaders::ReadThroughGraph(bytes);
}
