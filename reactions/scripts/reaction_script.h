// The frame every reaction script shares: run while `reactionON`, the temperature factor of
// the rate step, the equation pop with its delay, the page change one real second after the
// end, the reset at the end of the frame, and the hand-back of the bench. Each script keeps
// its own names and order of operations and calls these pieces where its recipe says.
#pragma once

#include "common/object.h"
#include "common/routine.h"
#include "common/sprite.h"
#include "reactions/records/records.h"

namespace bench {

class LiquidActor;
class ColorController;

// A participant's live amount, for read-outs and reports.
struct LiveAmount {
    const char* name;
    float moles;
};

class ReactionScript : public Component {
public:
    bool reactionON = false;
    float reactionIntencity = 0.0f;  // how violently the reaction shows, 0..intencityOverride
    float froathIntencity = 0.0f;

    void Update() final {
        if (reactionON) RunFrame();
    }

    // clamp01((temperature - threshold) / 1000): the share of a record's rate that runs at the
    // bench temperature. No record, or no controller, runs nothing.
    static float TemperatureFactor(const ReactionCassette* record);

    // Fills out with this reaction's live amounts; returns how many were written.
    virtual int LiveAmounts(LiveAmount* out, int capacity) const {
        (void)out;
        (void)capacity;
        return 0;
    }

protected:
    // This script's per-frame steps, in its own order.
    virtual void RunFrame() = 0;
    // Which page opens after the end: 13 when the beaker was destroyed, else 12.
    virtual int EndPage();

    // Starts the equation pop once per record.
    void PopEquationOnce(bool& popped, const Sprite* equation, float delay = 0.5f);
    Routine DelayEquatioPopFOrDrama(float delay, const Sprite* equation);
    // One second of real time, then the end page. The time slider does not shorten it.
    Routine DelayChangePage();
    void StartPageChange() { StartRoutine("DelayChangePage", DelayChangePage()); }

    // The beaker liquid and its colour controller, reached through the reaction controller;
    // either may be absent in a partial scene.
    static LiquidActor* Beaker();
    static ColorController* BeakerColor();
    // The dropper stops and forgets what it delivered.
    static void DisarmDropper();
};

}  // namespace bench
