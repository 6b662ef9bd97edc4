// Writing the UserData graph as the class library's binary formatter does:
// objects breadth-first from the root, ids handed out by NrbfObjectIds,
// libraries declared when first needed, and a class's metadata written once
// and then reused (ClassWithId) while the member layout stays the same.

#include "core/SaveFile.h"
#include "core/SaveFileTypes.h"
#include "core/nrbf/NrbfWriter.h"

#include <array>
#include <vector>

namespace {

using Member = NrbfWriter::Member;
using B = NrbfBinaryType;
using P = NrbfPrimitive;

// Tells WriteItem which type an Item's pointer has and what to write from it. A collection and the
// array inside it share one pointer, so the kind alone separates them there.
enum class Kind : uint8_t {
    Complects, Levels, Words, Letters,              // the four dictionaries
    ComplectPairs, LevelPairs, WordPairs, LetterPairs,  // their pair arrays
    RemoteSet, Elements, Comparer, Complect, Level, List, Items, EmptyItems,
};

// Metadata slots, one per class name the graph uses.
enum Meta : uint8_t {
    // MetaCount sizes the slot table and must stay last.
    MetaUser, MetaComplects, MetaLevels, MetaWords, MetaLetters, MetaComplectPair, MetaLevelPair,
    MetaWordPair, MetaLetterPair, MetaSet, MetaComparer, MetaComplect, MetaLevel, MetaList, MetaCount
};

// Only the addresses of these two matter: they give the shared empty array and the shared comparer
// an identity for Key. They must remain two separate objects, or both would get one id.
const bool kEmptyItems = false;
const bool kComparer = false;

// Keys that tell the graph's objects apart: a record (tag 0), a collection
// held in an optional (tag 1, may share the record's address), the array
// inside a collection (tag 2), or a shared object (tag 3).
uint64_t Key(const void* p, unsigned tag) {
    // The shift frees the two low bits for the tag, so tags must stay within 0 to 3. Address
    // 0x1000 with tag 2 gives 0x4002. A dictionary that is the first member of its record can have
    // the record's address, and only the tag keeps their ids apart.
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) << 2) | tag;
}

// One object that has an id and a reference in the stream but whose body is still to be written.
// The pointer is borrowed from the UserData, which must not change during the run.
struct Item {
    Kind kind;
    const void* p;
    int32_t id;
};

// Writes the graph in one pass without recursion. Ref hands out an id and queues the object as
// soon as a reference to it is written; Run then takes items from the queue, and WriteItem writes
// each body and may queue more. ids_ and meta_ are not reset, so each stream needs a new Encoder,
// while the writer and the queue can be passed on from run to run.
class Encoder {
public:
    // Writes into `w` (cleared first); `queue` is working room kept between runs.
    Encoder(NrbfWriter& w, std::vector<Item>& queue) : w_(w), queue_(queue) {
        w_.Clear();
        queue_.clear();
    }

    // The order fixes the ids: the root takes the first, the two libraries follow, and the other
    // objects get theirs as they are referenced.
    void Run(const UserData& user) {
        size_t objects = CountObjects(user);
        queue_.reserve(objects);
        // Only a size hint based on the estimate: a record with no collections counts as 8 objects
        // and reserves 384.
        w_.Reserve(objects * 48);
        bool isNew;
        int32_t rootId = ids_.Get(Key(&user, 0), isNew);
        w_.Header(rootId);
        // Both library ids must be known before WriteUser, because its class record and member
        // table refer to them.
        gameLib_ = ids_.ForLibrary();
        w_.Library(gameLib_, SaveFile::GAME_LIBRARY);
        coreLib_ = ids_.ForLibrary();
        w_.Library(coreLib_, SaveFileTypes::SYSTEM_CORE);
        WriteUser(rootId, user);
        // Goes by index, and reads size() anew each round, because WriteItem appends to the queue
        // while it is being walked. An iterator would be invalidated when the vector grows.
        for (size_t next = 0; next < queue_.size(); ++next) {
            // Copied for the same reason: a reference into the queue would dangle once a push
            // moves the storage.
            Item item = queue_[next];
            WriteItem(item);
        }
        // Reached only when the queue is used up, so each object referenced above has its body in
        // the stream.
        w_.MessageEnd();
    }

private:
    // About how many objects the graph writes, to size the id table once.
    static size_t CountObjects(const UserData& u) {
        // One complect with one level whose openedLetters holds three lists gives 8 + 4 + 8 + 2 *
        // 3 = 26.
        size_t n = 8;
        if (u.complectsData)
            for (const auto& c : *u.complectsData) {
                // Added before the null checks, so an entry with an empty value is counted as
                // well.
                n += 4;
                if (c.value && c.value->levelsData)
                    for (const auto& l : *c.value->levelsData) {
                        n += 8;
                        if (l.value && l.value->openedLetters)
                            n += 2 * static_cast<size_t>(l.value->openedLetters->Count());
                    }
            }
        return n;
    }

    // A reference to an object of the record tree: each is reached from one
    // place only, so it is always new. Shared objects (tag 3) are looked up.
    int32_t Ref(Kind kind, const void* p, unsigned tag) {
        // Stays true on the ForUnique path. For tag 3, Get sets it to false from the second
        // reference on, so a shared object is queued, and thus written, only once.
        bool isNew = true;
        int32_t id = tag == 3 ? ids_.Get(Key(p, tag), isNew) : ids_.ForUnique(Key(p, tag));
        if (isNew)
            queue_.push_back({kind, p, id});
        return id;
    }
    // Writes a reference or a null in the member's place. The address taken is that of the value
    // inside the optional, so the optional itself must stay where it is until the queue is done.
    template <typename T>
    void Optional(const std::optional<T>& v, Kind kind, unsigned tag) {
        if (v)
            w_.Reference(Ref(kind, &*v, tag));
        else
            w_.Null();
    }

    // The class record, or a reuse of metadata written before for the same
    // class with the same members.
    void Record(Meta meta, int layout, int32_t id, std::string_view name, std::span<const Member> members,
                int32_t library) {
        // The slot is taken by reference because it is updated below once the metadata has been
        // written.
        MetaSlot& slot = meta_[meta];
        // The layout number separates member lists of one class: a dictionary with buckets has
        // four members, one without has three, and a reader of a reused record would expect the
        // first list.
        if (slot.written && slot.layout == layout) {
            w_.ClassWithId(id, slot.id);
            return;
        }
        w_.Class(id, name, members, library);
        // Only the first layout is remembered. If the first dictionary of a class has buckets, a
        // later one without them writes its class in full, and bucketed ones after that still
        // refer back to the first.
        if (!slot.written)
            slot = {true, layout, id};
    }

    // Writes the root record. Nested collections appear here only as references; their bodies come
    // later from the queue.
    void WriteUser(int32_t id, const UserData& u) {
        namespace T = SaveFileTypes;
        // Each row holds name, kind, primitive type, type name and library id. The values below
        // carry no names in the stream, so they must be written in exactly this order and with
        // these types.
        const Member members[] = {
            {"scores", B::Primitive, P::Int32, {}, 0},
            {"money", B::Primitive, P::Int32, {}, 0},
            {"avoidRate", B::Primitive, P::Boolean, {}, 0},
            {"avoidAudio", B::Primitive, P::Boolean, {}, 0},
            {"avoidAd", B::Primitive, P::Boolean, {}, 0},
            {"avoidDefaultLanguage", B::Primitive, P::Boolean, {}, 0},
            {"complectsData", B::SystemClass, P::None, T::ComplectsDictionary(), 0},
            {"remoteContent", B::Class, P::None, T::IntHashSetName(), coreLib_},
            {"tutorial1Passed", B::Primitive, P::Boolean, {}, 0},
            {"tutorial2Passed", B::Primitive, P::Boolean, {}, 0},
            {"tutorial3Passed", B::Primitive, P::Boolean, {}, 0},
            {"currComplect", B::Primitive, P::Int32, {}, 0},
            {"currLevelOfComplect", B::Primitive, P::Int32, {}, 0},
            {"currentWord", B::Primitive, P::Int32, {}, 0},
        };
        Record(MetaUser, 0, id, T::USER_DATA, members, gameLib_);
        w_.Int32(u.scores);
        w_.Int32(u.money);
        w_.Bool(u.avoidRate);
        w_.Bool(u.avoidAudio);
        w_.Bool(u.avoidAd);
        w_.Bool(u.avoidDefaultLanguage);
        Optional(u.complectsData, Kind::Complects, 1);
        Optional(u.remoteContent, Kind::RemoteSet, 1);
        w_.Bool(u.tutorial1Passed);
        w_.Bool(u.tutorial2Passed);
        w_.Bool(u.tutorial3Passed);
        w_.Int32(u.currComplect);
        w_.Int32(u.currLevelOfComplect);
        w_.Int32(u.currentWord);
    }

    // V must be the type that item.p really points to, since the pointer is cast unchecked. A
    // dictionary with a HashSize of 0 leaves out KeyValuePairs altogether, which matches
    // Decoder::Dictionary: it does not look for the pairs in that case.
    template <typename V>
    void WriteDictionary(const Item& item, Meta meta, std::string_view name, std::string_view pairsName, Kind pairs) {
        const auto& d = *static_cast<const IntDictionary<V>*>(item.p);
        bool buckets = d.HashSize() != 0;
        const Member members[] = {
            {"Version", B::Primitive, P::Int32, {}, 0},
            {"Comparer", B::SystemClass, P::None, SaveFileTypes::IntComparer(), 0},
            {"HashSize", B::Primitive, P::Int32, {}, 0},
            {"KeyValuePairs", B::SystemClass, P::None, pairsName, 0},
        };
        // The bool doubles as the layout number, 1 with buckets and 0 without, and must agree with
        // the length of the span.
        Record(meta, buckets, item.id, name, std::span(members, buckets ? 4 : 3), 0);
        w_.Int32(d.Version());
        // All dictionaries and the set point to one comparer object, found again by its address
        // under tag 3.
        w_.Reference(Ref(Kind::Comparer, &kComparer, 3));
        w_.Int32(d.HashSize());
        // Passes on the dictionary's own pointer; tag 2 gives the pair array an id of its own.
        if (buckets)
            w_.Reference(Ref(pairs, item.p, 2));
    }

    // Pairs are written directly after the array header instead of being queued. The first pair of
    // a type carries the metadata and later ones refer to it, even from another dictionary's
    // array.
    template <typename V, typename F>
    void WritePairs(const Item& item, Meta meta, std::string_view pairName, const Member& value, F writeValue) {
        const auto& d = *static_cast<const IntDictionary<V>*>(item.p);
        // The count goes out before the pairs, so the loop below must write exactly that many.
        w_.ClassArray(item.id, d.Count(), pairName);
        const Member members[] = {{"key", B::Primitive, P::Int32, {}, 0}, value};
        // Pairs follow the dictionary's iteration order, which is the order the reader adds them
        // back in.
        for (const auto& e : d) {
            Record(meta, 0, ids_.ForValue(), pairName, members, 0);
            w_.Int32(e.key);
            writeValue(e.value);
        }
    }

    // Each case casts item.p to the type that was queued with that Kind; a new Kind needs both
    // ends to agree.
    void WriteItem(const Item& item) {
        namespace T = SaveFileTypes;
        switch (item.kind) {
        case Kind::Complects:
            WriteDictionary<std::optional<ComplectData>>(item, MetaComplects, T::ComplectsDictionary(), T::ComplectPairArray(), Kind::ComplectPairs);
            break;
        case Kind::Levels:
            WriteDictionary<std::optional<LevelData>>(item, MetaLevels, T::LevelsDictionary(), T::LevelPairArray(), Kind::LevelPairs);
            break;
        case Kind::Words:
            WriteDictionary<bool>(item, MetaWords, T::FlagsDictionary(), T::FlagPairArray(), Kind::WordPairs);
            break;
        case Kind::Letters:
            WriteDictionary<std::optional<BoolList>>(item, MetaLetters, T::ListsDictionary(), T::ListPairArray(), Kind::LetterPairs);
            break;
        case Kind::ComplectPairs:
            // Tag 0 marks the value as a record in its own right. An empty optional becomes a null
            // value under its key, which Decoder reads back as an empty optional.
            WritePairs<std::optional<ComplectData>>(item, MetaComplectPair, T::ComplectPair(),
                {"value", B::Class, P::None, T::COMPLECT_DATA, gameLib_},
                [&](const std::optional<ComplectData>& v) { Optional(v, Kind::Complect, 0); });
            break;
        case Kind::LevelPairs:
            WritePairs<std::optional<LevelData>>(item, MetaLevelPair, T::LevelPair(),
                {"value", B::Class, P::None, T::LEVEL_DATA, gameLib_},
                [&](const std::optional<LevelData>& v) { Optional(v, Kind::Level, 0); });
            break;
        // Flags are stored inside the pair itself, so nothing is queued for them.
        case Kind::WordPairs:
            WritePairs<bool>(item, MetaWordPair, T::FlagPair(), {"value", B::Primitive, P::Boolean, {}, 0},
                [&](bool v) { w_.Bool(v); });
            break;
        case Kind::LetterPairs:
            WritePairs<std::optional<BoolList>>(item, MetaLetterPair, T::ListPair(),
                {"value", B::SystemClass, P::None, T::BoolListName(), 0},
                [&](const std::optional<BoolList>& v) { Optional(v, Kind::List, 0); });
            break;
        // Like a dictionary, a set with no capacity drops its last member and uses layout 0. Its
        // class belongs to coreLib_, hence the Class kind with a library id in the root's table.
        case Kind::RemoteSet: {
            const auto& s = *static_cast<const IntHashSet*>(item.p);
            bool buckets = s.Capacity() != 0;
            const Member members[] = {
                {"Version", B::Primitive, P::Int32, {}, 0},
                {"Comparer", B::SystemClass, P::None, T::IntComparer(), 0},
                {"Capacity", B::Primitive, P::Int32, {}, 0},
                {"Elements", B::PrimitiveArray, P::Int32, {}, 0},
            };
            Record(MetaSet, buckets, item.id, T::IntHashSetName(), std::span(members, buckets ? 4 : 3), coreLib_);
            w_.Int32(s.Version());
            w_.Reference(Ref(Kind::Comparer, &kComparer, 3));
            w_.Int32(s.Capacity());
            if (buckets)
                w_.Reference(Ref(Kind::Elements, item.p, 2));
            break;
        }
        case Kind::Elements: {
            const auto& s = *static_cast<const IntHashSet*>(item.p);
            // Gathered into one contiguous block in iteration order, which is the order Set adds
            // them back in.
            std::vector<int32_t> elements(s.begin(), s.end());
            w_.Int32Array(item.id, elements);
            break;
        }
        case Kind::Comparer:
            // The comparer has no members, so its class record is its whole body.
            Record(MetaComparer, 0, item.id, T::IntComparer(), {}, 0);
            break;
        case Kind::Complect: {
            const auto& c = *static_cast<const ComplectData*>(item.p);
            const Member members[] = {
                {"levelsData", B::SystemClass, P::None, T::LevelsDictionary(), 0},
                {"opened", B::Primitive, P::Boolean, {}, 0},
            };
            Record(MetaComplect, 0, item.id, T::COMPLECT_DATA, members, gameLib_);
            // The levels are queued here and written after everything already waiting, which keeps
            // the breadth-first order.
            Optional(c.levelsData, Kind::Levels, 1);
            w_.Bool(c.opened);
            break;
        }
        case Kind::Level: {
            const auto& l = *static_cast<const LevelData*>(item.p);
            const Member members[] = {
                {"wordsStatus", B::SystemClass, P::None, T::FlagsDictionary(), 0},
                {"openedLetters", B::SystemClass, P::None, T::ListsDictionary(), 0},
                {"hidedLetters", B::SystemClass, P::None, T::FlagsDictionary(), 0},
                {"opened", B::Primitive, P::Boolean, {}, 0},
            };
            Record(MetaLevel, 0, item.id, T::LEVEL_DATA, members, gameLib_);
            // wordsStatus and hidedLetters are both queued as Kind::Words, so they share metadata
            // slots, and the second one written can refer to the first.
            Optional(l.wordsStatus, Kind::Words, 1);
            Optional(l.openedLetters, Kind::Letters, 1);
            Optional(l.hidedLetters, Kind::Words, 1);
            w_.Bool(l.opened);
            break;
        }
        case Kind::List: {
            const auto& list = *static_cast<const BoolList*>(item.p);
            const Member members[] = {
                {"_items", B::PrimitiveArray, P::Boolean, {}, 0},
                {"_size", B::Primitive, P::Int32, {}, 0},
                {"_version", B::Primitive, P::Int32, {}, 0},
            };
            Record(MetaList, 0, item.id, T::BoolListName(), members, 0);
            // Every list without flags shares the library's one empty array.
            if (list.Capacity() == 0)
                w_.Reference(Ref(Kind::EmptyItems, &kEmptyItems, 3));
            else
                w_.Reference(Ref(Kind::Items, item.p, 2));
            // Written separately from the array because the array can be longer than the number of
            // flags in use.
            w_.Int32(list.Count());
            w_.Int32(list.Version());
            break;
        }
        // The pointer is the list's own, queued under tag 2 by Kind::List.
        case Kind::Items:
            w_.BoolArray(item.id, static_cast<const BoolList*>(item.p)->Items());
            break;
        // Written at most once per stream. Decoder::List leaves zero-length arrays out of its
        // sharing check for this reason.
        case Kind::EmptyItems:
            w_.BoolArray(item.id, {});
            break;
        }
    }

    // `id` is the object whose record carried the metadata; ClassWithId names it to reuse that
    // member list.
    struct MetaSlot {
        bool written = false;
        int layout = 0;
        int32_t id = 0;
    };

    NrbfWriter& w_;
    // Starts afresh with each Encoder, so ids from an earlier save do not carry over.
    NrbfObjectIds ids_;
    std::vector<Item>& queue_;  // breadth-first: written in the order queued
    std::array<MetaSlot, MetaCount> meta_{};
    // Run sets both library ids before anything is written; classes that need no library pass 0 to
    // Record instead.
    int32_t gameLib_ = 0;
    int32_t coreLib_ = 0;
};

}  // namespace

// The returned view points into this thread's writer, so it holds only until the next call on the
// same thread, including one through Encode. Copy it to keep it longer.
std::string_view SaveFile::EncodeReusingBuffer(const UserData& userData) {
    // Sized by the largest record this thread has written: saving again
    // writes over memory already in use instead of filling fresh pages.
    thread_local NrbfWriter writer{4096};
    thread_local std::vector<Item> queue;
    Encoder(writer, queue).Run(userData);
    return writer.Written();
}

// The copy frees the result from the thread's buffer, so it survives later saves.
std::string SaveFile::Encode(const UserData& userData) {
    return std::string(EncodeReusingBuffer(userData));
}
