// Shared pieces of the reaction scripts.
#include "reactions/scripts/reaction_script.h"

#include "beaker/liquid_actor.h"
#include "common/math.h"
#include "reactions/reaction_controller.h"
#include "screens/page_flow.h"
#include "transfer/dropper_dynamics.h"

namespace bench {

float ReactionScript::TemperatureFactor(const ReactionCassette* record) {
    if (!record || !ReactionController::instance) return 0.0f;
    float t = ReactionController::instance->temperature;
    return Clamp01((t - record->threshouldTemperature) / 1000.0f);
}

int ReactionScript::EndPage() {
    PageFlow* flow = PageFlow::instance;
    if (flow && flow->beakerGone) {
        flow->beakerGone = false;
        return 13;
    }
    return 12;
}

void ReactionScript::PopEquationOnce(bool& popped, const Sprite* equation, float delay) {
    if (popped) return;
    popped = true;
    StartRoutine("DelayEquatioPopFOrDrama", DelayEquatioPopFOrDrama(delay, equation));
}

Routine ReactionScript::DelayEquatioPopFOrDrama(float delay, const Sprite* equation) {
    co_await WaitSeconds(delay);
    if (ReactionController::instance) ReactionController::instance->ReciveEquationPopRequest(equation);
}

Routine ReactionScript::DelayChangePage() {
    co_await WaitRealSeconds(1.0f);
    int page = EndPage();
    if (PageFlow::instance) PageFlow::instance->ChangePage(page);
}

LiquidActor* ReactionScript::Beaker() {
    return ReactionController::instance ? ReactionController::instance->liquidActorRef : nullptr;
}

ColorController* ReactionScript::BeakerColor() {
    LiquidActor* beaker = Beaker();
    return beaker ? beaker->colorControllerRef : nullptr;
}

void ReactionScript::DisarmDropper() {
    DropperDynamics* dropper = DropperDynamics::instance;
    if (!dropper) return;
    dropper->dropIncrementer = 0.0f;
    dropper->transferLimit = 0.0f;
    dropper->amountAdded = 0.0f;
    dropper->adjustedAmountAdded = 0.0f;
}

}  // namespace bench
