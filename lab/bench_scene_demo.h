// The bench's own experiment driver, and the chemistry it uses when no content is loaded:
// copper sulphate or hydrochloric acid in the beaker, sodium hydroxide from the dropper.
// It pours, delivers, heats and resets through the same fields and operations the bench's
// controls use (the reaction controller, the beaker liquid, the dropper's delivered amount,
// the heater), from its buttons or, for screenshots and measurements, on its own.
#pragma once

#include <string>
#include <vector>

#include "common/object.h"
#include "common/singleton.h"
#include "reactions/records/catalogue.h"

namespace bench {

class ChemistryRig;

// Adds the demo chemicals, looks, equations and reaction records to a catalogue.
void AddDemoChemistry(Catalogue& catalogue);

// One experiment the driver can run: chemical names, the beaker's fill and the dropper load.
struct DemoPair {
    std::string beaker;
    std::string dropper;
    float fill = 0.25f;   // quantity slider on the beaker side, 0..1
    float volume = 10.0f; // ml the dropper delivers, 1..30
};

class BenchDemo : public Component, public Singleton<BenchDemo> {
public:
    enum class Stage { Empty, Poured, Delivering, Reacting, Done };

    ChemistryRig* rig = nullptr;
    const Catalogue* catalogue = nullptr;
    std::vector<DemoPair> pairs;
    int pairIndex = 0;
    float dripRate = 4.0f;  // ml per second down the dropper
    // Runs pour, deliver and reset by itself, one pair after another.
    bool autoRun = false;
    float autoPause = 2.5f;  // seconds between the steps of a run

    void Awake() override { SetInstance(this); }
    void Update() override;

    void Pour();
    void Deliver();
    void ToggleHeat();
    void Reset();
    void NextPair();

    Stage stage() const { return stage_; }
    bool heating() const { return heating_; }
    const DemoPair* pair() const;
    // Display names of the pair's chemicals, for the buttons.
    std::string BeakerTitle() const;
    std::string DropperTitle() const;

private:
    void Drip(float dt);
    void AutoStep(float dt);
    const LiquidSol* Chemical(const std::string& name) const;

    Stage stage_ = Stage::Empty;
    bool heating_ = false;
    float delivered_ = 0.0f;
    float stageTime_ = 0.0f;
};

}  // namespace bench
