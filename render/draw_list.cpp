// Collecting and ordering the frame's draws.
#include "render/draw_list.h"

#include <algorithm>

#include "common/log.h"
#include "common/particles.h"
#include "common/world.h"
#include "render/shapes.h"

namespace bench::render {

CameraView FindCamera(const World& world) {
    CameraView view;
    if (const GameObject* camera = world.FindWithTag("MainCamera"); camera && !camera->destroyed()) {
        view.position = camera->transform.position();
        view.rotation = camera->transform.rotation();
        view.found = true;
    }
    return view;
}

bool DrawList::FirstWarning(std::string_view key) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return false;
    warned_.emplace_back(key);
    return true;
}

bool DrawList::Bounds(const std::string& mesh, Vec3& min, Vec3& max) {
    for (const KnownBounds& b : bounds_)
        if (b.mesh == mesh) {
            min = b.min;
            max = b.max;
            return b.ok;
        }
    MeshData data;
    KnownBounds b{mesh, BuildShape(mesh, data), data.Min(), data.Max()};
    bounds_.push_back(b);
    min = b.min;
    max = b.max;
    return b.ok;
}

void DrawList::Build(const World& world, const CameraView& camera, const std::vector<Vec3>& effectPositions) {
    opaque_.clear();
    transparent_.clear();
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        // A renderer beside a particle effect gives the particles their look instead.
        if (object->GetComponent<ParticleEffect>()) continue;
        for (const auto& c : object->components())
            if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->enabled() && r->rendererEnabled)
                Add(*r, camera);
    }
    const Vec3 forward = camera.rotation * Vec3::Forward();
    for (size_t i = 0; i < effectPositions.size(); ++i) {
        DrawItem item;
        item.effect = static_cast<int>(i);
        item.depth = Dot(effectPositions[i] - camera.position, forward);
        transparent_.push_back(item);
    }
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
}

void DrawList::Add(const MeshRenderer& r, const CameraView& camera) {
    if (r.mesh.empty()) return;
    Vec3 min, max;
    if (!Bounds(r.mesh, min, max)) {
        if (FirstWarning(r.mesh))
            Log::Tagged("render", "no mesh named '" + r.mesh + "' (on " + r.gameObject()->name + "); not drawn");
        return;
    }
    const std::string_view shader = r.material ? std::string_view(r.material->shader) : "Standard";
    const ProgramSpec* spec = FindProgramSpec(shader);
    if (!spec) {
        if (FirstWarning(shader))
            Log::Tagged("render", "no shader named '" + std::string(shader) + "' (on " + r.gameObject()->name +
                                      "); drawn as Standard");
        spec = &ProgramSpecFor(ProgramKind::Standard);
    }
    const Transform& t = r.gameObject()->transform;
    DrawItem item;
    item.renderer = &r;
    item.spec = spec;
    item.model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    item.queue = spec->queue;
    const Vec3 forward = camera.rotation * Vec3::Forward();
    const Vec3 centre = item.model.TransformPoint((min + max) * 0.5f);
    item.depth = Dot(centre - camera.position, forward) + spec->sortBias;
    if (spec->blending == Blending::Opaque) {
        item.faces = spec->cullBack ? Faces::Front : Faces::Both;
        opaque_.push_back(item);
        return;
    }
    if (!spec->twoPass) {
        item.faces = spec->cullBack ? Faces::Front : Faces::Both;
        transparent_.push_back(item);
        return;
    }
    // Glass: its far wall sorts behind its contents, its near wall in front of them.
    const float radius = 0.5f * Length(item.model.TransformDirection(max - min));
    DrawItem back = item, front = item;
    back.faces = Faces::Back;
    back.depth += radius * 0.5f;
    front.faces = Faces::Front;
    front.depth -= radius * 0.5f;
    transparent_.push_back(back);
    transparent_.push_back(front);
}

}  // namespace bench::render
