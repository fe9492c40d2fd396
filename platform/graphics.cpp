// The registered graphics profiles and the one in force. Profiles sit in a deque so that
// adding one never moves the others: Parts keep pointers to them.
#include "common/graphics.h"

#include <deque>

namespace bench::Graphics {

namespace {

struct State {
    std::deque<RenderPipelineProfile> pipelines;
    std::deque<PostProcessProfile> postProfiles;
    const RenderPipelineProfile* current = nullptr;
};

State& S() {
    static State state;
    return state;
}

template <class Profile>
Profile* FindIn(std::deque<Profile>& list, std::string_view name) {
    for (Profile& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

template <class Profile>
const Profile* AddTo(std::deque<Profile>& list, Profile profile) {
    if (Profile* existing = FindIn(list, profile.name)) {
        *existing = std::move(profile);
        return existing;
    }
    list.push_back(std::move(profile));
    return &list.back();
}

}  // namespace

const RenderPipelineProfile* AddPipeline(RenderPipelineProfile profile) { return AddTo(S().pipelines, std::move(profile)); }
const PostProcessProfile* AddPostProfile(PostProcessProfile profile) { return AddTo(S().postProfiles, std::move(profile)); }
int pipelineCount() { return static_cast<int>(S().pipelines.size()); }
const RenderPipelineProfile* FindPipeline(std::string_view name) { return FindIn(S().pipelines, name); }
const PostProcessProfile* FindPostProfile(std::string_view name) { return FindIn(S().postProfiles, name); }

const RenderPipelineProfile* pipeline() { return S().current; }

int pipelineIndex() {
    const auto& list = S().pipelines;
    for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == S().current) return static_cast<int>(i);
    return -1;
}

bool SetPipeline(int index) {
    if (index < 0 || index >= pipelineCount()) return false;
    S().current = &S().pipelines[static_cast<size_t>(index)];
    return true;
}

bool SetPipeline(std::string_view name) { return SetPipeline(FindPipeline(name)); }

bool SetPipeline(const RenderPipelineProfile* profile) {
    if (!profile) return false;
    S().current = profile;
    return true;
}

bool SetVolumeProfile(PostProcessVolume& volume, std::string_view name) {
    const PostProcessProfile* profile = FindPostProfile(name);
    if (!profile) return false;
    volume.profile = profile;
    return true;
}

void Reset() {
    State& s = S();
    s.current = nullptr;
    s.pipelines.clear();
    s.postProfiles.clear();
}

}  // namespace bench::Graphics
