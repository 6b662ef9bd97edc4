#include "core/nrbf/NrbfGraph.h"

const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view name) const {
    if (object.kind != NrbfObject::Kind::Class)
        return nullptr;
    const NrbfClassInfo& info = ClassOf(object);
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
