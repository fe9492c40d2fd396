// Name indices per kind, duplicate names, and reference resolution with a hint when a
// name belongs to a record of another kind.
#include "reactions/content/reference_resolver.h"

#include <string_view>
#include <unordered_map>

namespace bench::content {

namespace {

using NameIndex = std::unordered_map<std::string_view, std::size_t>;  // name -> record index
using NameIndices = std::array<NameIndex, kKindCount>;

template <class T>
void IndexKind(Staging& staging, NameIndices& indices, ProblemSink& problems) {
    const Kind kind = KindOf<T>();
    const std::deque<T>& records = RecordsOf<T>(staging.catalogue);
    NameIndex& index = indices[static_cast<std::size_t>(kind)];
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& name = records[i].name;
        if (name.empty()) continue;  // already reported as missing
        auto [first, inserted] = index.emplace(name, i);
        if (!inserted) {
            problems.Add(staging.OriginOf(kind, i), name, "name",
                         std::string("another ") + NamesOf(kind).noun + " has this name (in " +
                             staging.OriginOf(kind, first->second) + ")");
        }
    }
}

std::string OtherKindHint(const NameIndices& indices, Kind wanted, const std::string& name) {
    for (std::size_t k = 0; k < kKindCount; ++k) {
        if (k != static_cast<std::size_t>(wanted) && indices[k].count(name) != 0)
            return std::string(" (there is a ") + NamesOf(static_cast<Kind>(k)).noun + " of that name)";
    }
    return "";
}

template <class T>
void ResolveKind(Staging& staging, const NameIndices& indices, ProblemSink& problems) {
    const Kind kind = KindOf<T>();
    const NameIndex& index = indices[static_cast<std::size_t>(kind)];
    const std::deque<T>& records = RecordsOf<T>(staging.catalogue);
    for (const PendingReference<T>& reference : staging.pending.Of<T>()) {
        auto found = index.find(reference.target);
        if (found != index.end()) {
            *reference.slot = &records[found->second];
            continue;
        }
        problems.Add(reference.at.file, reference.at.record, reference.at.field,
                     std::string("no ") + NamesOf(kind).noun + " named " + Quoted(reference.target) +
                         OtherKindHint(indices, kind, reference.target));
    }
}

}  // namespace

void ResolveReferences(Staging& staging, ProblemSink& problems) {
    NameIndices indices;
    IndexKind<Sprite>(staging, indices, problems);
    IndexKind<Texture>(staging, indices, problems);
    IndexKind<Look>(staging, indices, problems);
    IndexKind<LookBottled>(staging, indices, problems);
    IndexKind<Info>(staging, indices, problems);
    IndexKind<LiquidSol>(staging, indices, problems);
    IndexKind<ReactionCassette>(staging, indices, problems);
    IndexKind<ReactionCard>(staging, indices, problems);
    IndexKind<ReactionInformation>(staging, indices, problems);

    ResolveKind<Sprite>(staging, indices, problems);
    ResolveKind<Texture>(staging, indices, problems);
    ResolveKind<Look>(staging, indices, problems);
    ResolveKind<Info>(staging, indices, problems);
    ResolveKind<LiquidSol>(staging, indices, problems);
    ResolveKind<ReactionCassette>(staging, indices, problems);
    ResolveKind<ReactionCard>(staging, indices, problems);
}

}  // namespace bench::content
