// The demo chemistry and the experiment driver.
#include "lab/bench_scene_demo.h"

#include "beaker/color_controller.h"
#include "beaker/liquid_actor.h"
#include "common/clock.h"
#include "common/log.h"
#include "controls/heater.h"
#include "lab/chemistry_rig.h"
#include "reactions/reaction_controller.h"
#include "transfer/drop_resizer.h"
#include "transfer/dropper_dynamics.h"

namespace bench {

namespace {

LiquidSol& Chemical(Catalogue& c, const char* name, const char* title, const char* category, float density,
                    float molarMass, float massFraction, const Look* look) {
    LiquidSol& s = c.chemicals.emplace_back();
    s.name = name;
    s.title = title;
    s.Catagory = category;
    s.density = density;
    s.molecuarWeight = molarMass;
    s.concentrationByWeight = massFraction;
    s.degreeOfDissociation = 1.0f;
    s.isSolution = true;
    s.appearance = look;
    return s;
}

ReactionCassette& Record(Catalogue& c, const char* name, const LiquidSol& dropper, const LiquidSol& beaker,
                         const char* equation, const Look* finalLook) {
    ReactionCassette& r = c.reactionRecords.emplace_back();
    r.name = name;
    r.reactionScript = "AcidBaseReaction";
    r.dropper = &dropper;
    r.mainReactant = &beaker;
    r.unitConsuptionRate = 0.02f;
    r.multiplierB = 1.0f;
    r.multiplierC = 1.0f;
    r.threshouldTemperature = -400.0f;  // brisk at room temperature, faster when heated
    r.finalLook = finalLook;
    r.reactionEquation = &c.sprites.emplace_back(Sprite{std::string(name) + ".equation", "", equation});
    r.steamColor = Color::White();
    c.reactions.push_back(&r);
    return r;
}

}  // namespace

void AddDemoChemistry(Catalogue& c) {
    const Look* blue = &c.looks.emplace_back(Look{"CopperSulphate", "", {0.12f, 0.45f, 0.98f, 1}, {1, 1, 1, 1},
                                                  {0.5f, 0.8f, 1, 0.3f}, 0.95f, ""});
    const Look* clear = &c.looks.emplace_back(Look{"Clear", "", {0.93f, 0.97f, 1, 1}, {1, 1, 1, 1},
                                                   {1, 1, 1, 0.15f}, 0.05f, ""});
    const Look* paleBlue = &c.looks.emplace_back(Look{"SodiumSulphate", "", {0.7f, 0.85f, 0.95f, 1}, {1, 1, 1, 1},
                                                      {1, 1, 1, 0.2f}, 0.35f, ""});
    LiquidSol& copper = Chemical(c, "CuSO4", "Copper sulphate", "Salt", 1.1f, 159.6f, 0.16f, blue);
    LiquidSol& acid = Chemical(c, "HCl", "Hydrochloric acid", "Acid", 1.18f, 36.46f, 0.36f, clear);
    LiquidSol& base = Chemical(c, "NaOH", "Sodium hydroxide", "Base", 1.43f, 40.0f, 0.4f, clear);
    ReactionCassette& cu = Record(c, "CuSO4+NaOH", base, copper, "CuSO4(aq) + 2NaOH(aq) -> Cu(OH)2(s) + Na2SO4(aq)",
                                  paleBlue);
    // The pale blue cloud of copper hydroxide thickens as the sulphate is used up.
    cu.precipitateColor = Gradient({{{0.45f, 0.7f, 0.95f, 1}, 0.0f}, {{0.35f, 0.62f, 0.92f, 1}, 1.0f}},
                                   {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.8f, 1.0f}});
    cu.precipitateHighlightColor = Gradient::Solid({0.8f, 0.9f, 1, 1});
    Record(c, "HCl+NaOH", base, acid, "HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)", clear);
    if (!c.nilReaction) {
        ReactionCassette& nil = c.reactionRecords.emplace_back();
        nil.name = "NoReaction";
        nil.reactionScript = "NoReaction";
        c.nilReaction = &nil;
    }
}

const LiquidSol* BenchDemo::Chemical(const std::string& name) const {
    return catalogue ? catalogue->FindChemical(name) : nullptr;
}

const DemoPair* BenchDemo::pair() const {
    if (pairs.empty()) return nullptr;
    return &pairs[static_cast<size_t>(pairIndex) % pairs.size()];
}

std::string BenchDemo::BeakerTitle() const {
    const DemoPair* p = pair();
    const LiquidSol* c = p ? Chemical(p->beaker) : nullptr;
    return c ? c->name : "";
}

std::string BenchDemo::DropperTitle() const {
    const DemoPair* p = pair();
    const LiquidSol* c = p ? Chemical(p->dropper) : nullptr;
    return c ? c->name : "";
}

void BenchDemo::Pour() {
    const DemoPair* p = pair();
    const LiquidSol* chemical = p ? Chemical(p->beaker) : nullptr;
    if (stage_ != Stage::Empty || !rig || !chemical) return;
    ReactionController* controller = rig->controller;
    LiquidActor* liquid = rig->liquid;
    controller->mainReactant = chemical;
    if (chemical->appearance) liquid->PreReactionLiquidProperties(*chemical->appearance);
    liquid->runUpdate = true;
    // The quantity slider then sets the fill, and with it the concentration.
    liquid->fillAmount = p->fill;
    controller->CalculateConcentration(1.0f - p->fill);
    stage_ = Stage::Poured;
    stageTime_ = 0.0f;
}

void BenchDemo::Deliver() {
    const DemoPair* p = pair();
    const LiquidSol* chemical = p ? Chemical(p->dropper) : nullptr;
    if (stage_ != Stage::Poured || !chemical) return;
    rig->controller->dropper = chemical;
    rig->dropResizer->volume = p->volume;
    rig->dropper->amountAdded = rig->dropper->adjustedAmountAdded = 0.0f;
    delivered_ = 0.0f;
    rig->controller->RunCassette();
    stage_ = Stage::Delivering;
    stageTime_ = 0.0f;
}

void BenchDemo::ToggleHeat() {
    heating_ = !heating_;
    if (rig && rig->heater) rig->heater->fillAmount = heating_ ? 0.6f : 0.0f;
    if (rig) rig->controller->temperature = heating_ ? 400.0f : 27.0f;
}

void BenchDemo::Reset() {
    if (!rig) return;
    rig->controller->EndReaction();
    rig->controller->ResetPopedEquationsStart();
    rig->liquid->EmplyBeaker();
    rig->color->ResetColors();
    rig->controller->mainReactant = nullptr;
    rig->controller->dropper = nullptr;
    rig->controller->pH = 7.0f;
    if (heating_) ToggleHeat();
    stage_ = Stage::Empty;
    stageTime_ = 0.0f;
}

void BenchDemo::NextPair() {
    if (pairs.empty()) return;
    Reset();
    pairIndex = (pairIndex + 1) % static_cast<int>(pairs.size());
}

void BenchDemo::Drip(float dt) {
    const DemoPair* p = pair();
    if (!p) return;
    delivered_ = std::min(p->volume, delivered_ + dripRate * dt);
    rig->dropper->amountAdded = rig->dropper->adjustedAmountAdded = delivered_;
}

void BenchDemo::Update() {
    const float dt = Time::deltaTime();
    stageTime_ += dt;
    if (stage_ == Stage::Delivering || stage_ == Stage::Reacting) {
        Drip(dt);
        if (stage_ == Stage::Delivering && rig->controller->isReacting) stage_ = Stage::Reacting;
        if (stage_ == Stage::Reacting && !rig->controller->isReacting) {
            stage_ = Stage::Done;
            stageTime_ = 0.0f;
        }
        // A pair that does not react is done once the dropper is empty.
        if (stage_ == Stage::Delivering && stageTime_ > 1.0f && !rig->controller->isReacting) stage_ = Stage::Done;
    }
    if (autoRun) AutoStep(dt);
}

void BenchDemo::AutoStep(float) {
    if (stageTime_ < autoPause) return;
    switch (stage_) {
        case Stage::Empty: Pour(); break;
        case Stage::Poured: Deliver(); break;
        case Stage::Done: NextPair(); break;
        default: break;
    }
}

}  // namespace bench
