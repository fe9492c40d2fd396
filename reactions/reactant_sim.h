// A live reactant of a side reactor: its amount now against its amount at the start.
#pragma once

#include <string>

#include "common/object.h"
#include "reactions/records/records.h"

namespace bench {

class ReactantSim : public Component {
public:
    std::string reactantName;  // authored, not read
    const LiquidSol* reactant = nullptr;
    float amountInMolesInStart = 0.0f;
    float amountInMoles = 0.0f;
    float consumption = 0.0f;  // 0..1
    bool isDropper = false;    // authored, not read

    void ResetValues() { consumption = 0.0f; }
    void CalculateCunsumption();
};

// Placeholder component for new reaction scripts: no fields, no behaviour.
class ReactionScriptTemplate : public Component {};

}  // namespace bench
