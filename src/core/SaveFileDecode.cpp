// Reading the UserData graph out of a parsed stream (the reader for streams
// the one-pass reader cannot follow, and the judge of damaged ones). Other builds of the game
// may name another library and leave the namespace off; members are found by
// name, unknown members are ignored and missing ones keep their defaults.
// Collections are rebuilt as the class library rebuilds them from a file:
// bucket count and version as recorded, entries added in file order.

#include "core/SaveFile.h"
#include "core/SaveFileReaders.h"
#include "core/nrbf/NrbfReader.h"

#include <array>

namespace {

using SaveFileReaders::Field;
using SaveFileReaders::FieldCount;
using SaveFileReaders::kFieldNames;


// Field values index kFieldNames directly, so the enum and the name table must keep the same
// order.
std::string_view Name(Field f) { return kFieldNames[static_cast<size_t>(f)]; }

// Builds the record by walking down from the root: Run reads the root, Complect, Level and List
// read the nested records, and Dictionary and Set rebuild the collections. Members are found
// through one cached Layout per class, and seen_ marks objects already taken. Because those marks
// stay set, a Decoder is good for a single Run; a second one would find the root already visited.
class Decoder {
public:
    // Both tables are sized here and not resized later, so a Layout reference stays valid through
    // the recursion. The graph is held by reference and must outlive the Decoder.
    explicit Decoder(const NrbfGraph& g) : g_(g), seen_(g.objects.size(), false), layouts_(g.classes.size()) {}

    // A graph without a root gives nullopt; data of the wrong type or shape throws instead.
    // Members that are absent leave the defaults of UserData in place.
    std::optional<UserData> Run() {
        if (g_.root < 0)
            return std::nullopt;
        const NrbfObject& root = Obj(g_.root);
        Expect(root, "UserData");
        // The root is marked before its members are followed, so a reference leading back to it is
        // refused instead of recursing.
        Visit(g_.root);
        UserData u;
        Int(root, Field::scores, u.scores);
        Int(root, Field::money, u.money);
        Bool(root, Field::avoidRate, u.avoidRate);
        Bool(root, Field::avoidAudio, u.avoidAudio);
        Bool(root, Field::avoidAd, u.avoidAd);
        Bool(root, Field::avoidDefaultLanguage, u.avoidDefaultLanguage);
        // A missing member and a null reference both leave the optional empty. A dictionary object
        // with no entries still fills it, so "none" and "empty" stay distinct.
        if (const NrbfObject* d = Ref(root, Field::complectsData))
            u.complectsData = Dictionary<std::optional<ComplectData>>(*d, [&](const NrbfValue& v) {
                // A null value leaves this optional empty, but the key is still added to the
                // dictionary.
                std::optional<ComplectData> c;
                if (const NrbfObject* o = Target(v))
                    c = Complect(*o);
                return c;
            });
        if (const NrbfObject* s = Ref(root, Field::remoteContent))
            u.remoteContent = Set(*s);
        Bool(root, Field::tutorial1Passed, u.tutorial1Passed);
        Bool(root, Field::tutorial2Passed, u.tutorial2Passed);
        Bool(root, Field::tutorial3Passed, u.tutorial3Passed);
        Int(root, Field::currComplect, u.currComplect);
        Int(root, Field::currLevelOfComplect, u.currLevelOfComplect);
        Int(root, Field::currentWord, u.currentWord);
        return u;
    }

private:
    // Marked noreturn so that functions with a result, such as AsInt, can end in a call to it.
    [[noreturn]] static void Fail(const std::string& why) { throw SaveFileError(why); }

    const NrbfObject& Obj(int32_t index) const { return g_.objects[static_cast<size_t>(index)]; }

    // Where each Field sits in one class's member list, or -1 if the class has no such member. For
    // a class whose members are "levelsData" then "opened", the entry for "opened" is 1.
    struct Layout {
        // Until this is set, `at` holds zeros, which would read as position 0 for every field;
        // LayoutOf fills it before handing it out.
        bool known = false;
        std::string checkedName;  // the short name this class passed Expect with
        std::array<int32_t, FieldCount> at{};
    };

    // Names are compared once per class, however many objects use it. The object must be of
    // Kind::Class, which Member and Expect check before calling.
    Layout& LayoutOf(const NrbfObject& o) {
        Layout& l = layouts_[static_cast<size_t>(o.classIndex)];
        if (!l.known) {
            l.known = true;
            l.at.fill(-1);
            const auto& names = g_.ClassOf(o).memberNames;
            // The first member with a given name wins, since a position already found is not
            // replaced. Names that match no Field leave no entry.
            for (size_t i = 0; i < names.size(); ++i)
                for (size_t f = 0; f < FieldCount; ++f)
                    if (l.at[f] < 0 && names[i] == kFieldNames[f])
                        l.at[f] = static_cast<int32_t>(i);
        }
        return l;
    }

    // Returns a pointer into the graph's flat value array, or nullptr when the object is no class
    // record or lacks the field. It does not mark anything as visited, so it can be called
    // repeatedly.
    const NrbfValue* Member(const NrbfObject& o, Field f) {
        if (o.kind != NrbfObject::Kind::Class)
            return nullptr;
        int32_t i = LayoutOf(o).at[static_cast<size_t>(f)];
        // An object may hold fewer values than its class has names: position 3 in an object with 3
        // values counts as missing and does not read the next object's value.
        if (i < 0 || static_cast<uint32_t>(i) >= o.count)
            return nullptr;
        return &g_.values[o.first + static_cast<uint32_t>(i)];
    }

    // Strips the namespace. The search for the last dot stops at '[', because type arguments
    // contain dots too: "A.B.List`1[[C.D]]" becomes "List`1[[C.D]]", not "D]]".
    static std::string_view ShortName(std::string_view name) {
        size_t generic = name.find('[');
        size_t dot = name.substr(0, generic).rfind('.');
        return dot == std::string_view::npos ? name : name.substr(dot + 1);
    }

    // Checks the class by its short name and must come before RequiredInt, which looks up the
    // class name for its message.
    void Expect(const NrbfObject& o, std::string_view shortName) {
        if (o.kind != NrbfObject::Kind::Class)
            Fail("expected a " + std::string(shortName) + " record, found an array or string");
        Layout& layout = LayoutOf(o);
        // Only a check that passed is remembered, so many objects of one class cost one name
        // comparison each after the first.
        if (layout.checkedName == shortName)
            return;
        std::string_view name = g_.ClassOf(o).name;
        std::string_view have = ShortName(name);
        // Both names are cut at the backtick, so "Dictionary`2[[...]]" and "Dictionary`2" both
        // compare as "Dictionary"; the type arguments are not compared.
        if (have.substr(0, have.find('`')) != shortName.substr(0, shortName.find('`')))
            Fail("expected a " + std::string(shortName) + " record, found " + std::string(name));
        layout.checkedName = shortName;
    }

    // Each object of the graph belongs to one place of the record; a damaged
    // stream that shares one (or loops) is refused rather than copied again.
    void Visit(int32_t index) {
        if (seen_[static_cast<size_t>(index)])
            Fail("object " + std::to_string(Obj(index).id) + " is shared");
        seen_[static_cast<size_t>(index)] = true;
    }

    // Follows a reference and claims the object for the caller. Call it once per value: a second
    // call on the same one fails as shared.
    const NrbfObject* Target(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null)
            return nullptr;
        if (v.kind != NrbfValue::Kind::Object)
            Fail("expected an object, found a plain value");
        Visit(v.object);
        return &Obj(v.object);
    }

    // Claims its target through Target, so each object member may be read through here only once.
    const NrbfObject* Ref(const NrbfObject& o, Field f) {
        const NrbfValue* v = Member(o, f);
        return v ? Target(*v) : nullptr;
    }

    // Accepts signed and unsigned integers of any stored width as long as the value fits. An
    // unsigned 4294967295 is refused, not wrapped to -1.
    static int32_t AsInt(const NrbfValue& v, std::string_view name) {
        if (v.kind == NrbfValue::Kind::Int && v.i >= INT32_MIN && v.i <= INT32_MAX)
            return static_cast<int32_t>(v.i);
        if (v.kind == NrbfValue::Kind::UInt && v.u <= INT32_MAX)
            return static_cast<int32_t>(v.u);
        Fail(std::string(name) + " is not an int32");
    }
    static bool AsBool(const NrbfValue& v, std::string_view name) {
        if (v.kind != NrbfValue::Kind::Bool)
            Fail(std::string(name) + " is not a bool");
        return v.i != 0;
    }

    // Leaves `out` untouched when the member is absent, but throws when it is present with the
    // wrong type.
    void Int(const NrbfObject& o, Field f, int32_t& out) {
        if (const NrbfValue* v = Member(o, f))
            out = AsInt(*v, Name(f));
    }
    void Bool(const NrbfObject& o, Field f, bool& out) {
        if (const NrbfValue* v = Member(o, f))
            out = AsBool(*v, Name(f));
    }
    // For the counters a collection cannot be rebuilt without; here absence is an error, unlike in
    // Int.
    int32_t RequiredInt(const NrbfObject& o, Field f) {
        const NrbfValue* v = Member(o, f);
        if (!v)
            Fail(std::string(g_.ClassOf(o).name) + " lacks " + std::string(Name(f)));
        return AsInt(*v, Name(f));
    }

    // Takes a pointer so that the result of Ref can be passed straight in; a missing or null array
    // fails like one of the wrong kind. The kind is tested before ArrayOf is asked for the rank.
    const NrbfObject& Array(const NrbfObject* a, std::string_view what) const {
        if (!a || a->kind != NrbfObject::Kind::Array || g_.ArrayOf(*a).rank != 1)
            Fail(std::string(what) + " is not a one-dimensional array");
        return *a;
    }

    // `value` turns each stored value into a V and carries the recursion into nested records. With
    // a HashSize of 0 the pair array is not looked at and the dictionary stays without buckets.
    // With HashSize 7 and three pairs, 7 buckets are set up and three entries added.
    template <typename V, typename F>
    IntDictionary<V> Dictionary(const NrbfObject& o, F value) {
        Expect(o, "Dictionary`2");
        IntDictionary<V> d;
        int32_t version = RequiredInt(o, Field::Version);
        int32_t hashSize = RequiredInt(o, Field::HashSize);
        if (hashSize < 0)
            Fail("negative dictionary size");
        if (hashSize > 0) {
            const NrbfObject& pairs = Array(Ref(o, Field::KeyValuePairs), "KeyValuePairs");
            d.InitializeBuckets(hashSize);
            d.Reserve(pairs.count);
            for (const NrbfValue& pv : g_.Values(pairs)) {
                const NrbfObject* pair = Target(pv);
                if (!pair)
                    Fail("a dictionary pair is null");
                // Pairs are recognised by these two members, not by class name. Member gives
                // nullptr for arrays, so they end in the same failure.
                const NrbfValue* key = Member(*pair, Field::key);
                const NrbfValue* val = Member(*pair, Field::value);
                if (!key || !val)
                    Fail("a dictionary pair lacks its key or value");
                int32_t k = AsInt(*key, "key");
                // Checked before Add, which throws std::invalid_argument on a repeated key;
                // ReadThroughGraph does not translate that type.
                if (d.Contains(k))
                    Fail("key " + std::to_string(k) + " appears twice in one dictionary");
                d.Add(k, value(*val));
            }
        }
        // Comes last so that the recorded version stands, whatever the additions did to the
        // counter.
        d.RestoreVersion(version);
        return d;
    }

    // Follows the same order as Dictionary: capacity, elements, then version. Add's result is not
    // used, so a repeated element does not stop the read.
    IntHashSet Set(const NrbfObject& o) {
        Expect(o, "HashSet`1");
        IntHashSet s;
        int32_t version = RequiredInt(o, Field::Version);
        int32_t capacity = RequiredInt(o, Field::Capacity);
        if (capacity < 0)
            Fail("negative set capacity");
        if (capacity > 0) {
            const NrbfObject& elements = Array(Ref(o, Field::Elements), "Elements");
            s.InitializeCapacity(capacity);
            for (uint32_t i = 0; i < elements.count; ++i)
                s.Add(AsInt(g_.Element(elements, i), "set element"));
        }
        s.RestoreVersion(version);
        return s;
    }

    ComplectData Complect(const NrbfObject& o) {
        Expect(o, "ComplectData");
        ComplectData c;
        if (const NrbfObject* d = Ref(o, Field::levelsData))
            c.levelsData = Dictionary<std::optional<LevelData>>(*d, [&](const NrbfValue& v) {
                std::optional<LevelData> l;
                if (const NrbfObject* lo = Target(v))
                    l = Level(*lo);
                return l;
            });
        Bool(o, Field::opened, c.opened);
        return c;
    }

    IntDictionary<bool> Flags(const NrbfObject& o) {
        return Dictionary<bool>(o, [&](const NrbfValue& v) { return AsBool(v, "flag"); });
    }

    LevelData Level(const NrbfObject& o) {
        Expect(o, "LevelData");
        LevelData l;
        if (const NrbfObject* d = Ref(o, Field::wordsStatus))
            l.wordsStatus = Flags(*d);
        if (const NrbfObject* d = Ref(o, Field::openedLetters))
            l.openedLetters = Dictionary<std::optional<BoolList>>(*d, [&](const NrbfValue& v) {
                std::optional<BoolList> list;
                if (const NrbfObject* lo = Target(v))
                    list = List(*lo);
                return list;
            });
        if (const NrbfObject* d = Ref(o, Field::hidedLetters))
            l.hidedLetters = Flags(*d);
        Bool(o, Field::opened, l.opened);
        return l;
    }

    // Keeps the whole stored array, not just the part in use: an array of 4 flags with _size 3
    // gives a list of 3 that still holds 4 slots.
    BoolList List(const NrbfObject& o) {
        Expect(o, "List`1");
        std::vector<bool> items;
        // Read through Member, not Ref, because Ref would mark the array at once and the second
        // list pointing to the shared empty array would fail.
        if (const NrbfValue* v = Member(o, Field::items); v && v->kind != NrbfValue::Kind::Null) {
            if (v->kind != NrbfValue::Kind::Object)
                Fail("_items is not an array");
            const NrbfObject& a = Array(&Obj(v->object), "_items");
            // Lists without flags share one empty array; any other array
            // belongs to one list.
            if (a.count != 0)
                Visit(v->object);
            items.reserve(a.count);
            for (uint32_t i = 0; i < a.count; ++i)
                items.push_back(AsBool(g_.Element(a, i), "letter flag"));
        }
        int32_t size = RequiredInt(o, Field::size);
        int32_t version = 0;
        Int(o, Field::version, version);
        // When _items is missing or null, `items` is empty and only a size of 0 gets past this
        // check.
        if (size < 0 || static_cast<size_t>(size) > items.size())
            Fail("list size " + std::to_string(size) + " exceeds its array");
        return BoolList::Restored(std::move(items), size, version);
    }

    const NrbfGraph& g_;
    std::vector<bool> seen_;
    std::vector<Layout> layouts_;  // by class index
};

}  // namespace

// Gives callers one error type by turning parser errors and std::length_error, which oversized
// containers throw, into SaveFileError. An empty result means the graph had no root.
std::optional<UserData> SaveFileReaders::ReadThroughGraph(std::string_view bytes) {
    try {
        NrbfGraph graph = ReadNrbf(bytes);
        return Decoder(graph).Run();
    } catch (const NrbfError& e) {
        throw SaveFileError(e.what());
    } catch (const std::length_error& e) {
        throw SaveFileError(e.what());
    }
}
