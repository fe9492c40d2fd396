// The bench as every front end runs it: a world holding the lab scene (the chemistry rig,
// the bench's looks and canvas, the experiment driver) built from the content folder (on
// disk, or its files in memory), or from the demo chemistry when there is none, or the
// still life; stepped one frame at a time. Knows nothing of windows, GL or sound devices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/world.h"
#include "reactions/content/catalogue_loader.h"
#include "reactions/records/catalogue.h"

namespace bench {

class BenchDemo;
class BenchScene;
class ChemistryRig;

struct AppOptions {
    std::string scene = "bench";     // "bench" or "still"
    std::string contentDir;          // empty: the demo chemistry
    std::vector<ContentFile> contentFiles;  // the content folder's files, in place of contentDir
    bool autoRun = false;            // the driver runs experiments by itself
    float fill = -1.0f;              // beaker fill for the first pair, when 0..1
};

class BenchApp {
public:
    // Null, with a message naming what is wrong, for options it cannot honour.
    static std::unique_ptr<BenchApp> Create(const AppOptions& options, std::string& error);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    void Step(float dt) { world.Step(dt); }

    World world;
    BenchScene* scene() const { return scene_.get(); }
    ChemistryRig* rig() const { return rig_.get(); }
    BenchDemo* demo() const { return demo_; }
    const Catalogue& catalogue() const { return catalogue_; }

private:
    BenchApp() = default;
    bool LoadChemistry(const AppOptions& options, std::string& error);

    Catalogue catalogue_;
    std::unique_ptr<ChemistryRig> rig_;
    std::unique_ptr<BenchScene> scene_;
    BenchDemo* demo_ = nullptr;
};

// Front ends give window coordinates with the origin at the top left; the engine's pointer
// lives in pixels from the bottom left.
inline Vec2 WindowToScreen(double x, double y, double scale, int screenHeight) {
    return {static_cast<float>(x * scale), static_cast<float>(screenHeight - y * scale)};
}

}  // namespace bench
