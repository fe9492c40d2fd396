// The size of the dropper load the user has chosen (1 to 30) and the solid drop's meshes.
// Only what the reactions read and call is here so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class DropResizer : public Component, public Singleton<DropResizer> {
public:
    float volume = 1.0f;
    float sizeRatio = 1.0f;
    float liquidness = 0.0f;
    bool dropperActive = true;  // false once DeactivateDropper has hidden the drop meshes

    void Awake() override { SetInstance(this); }
    void DeactivateDropper() { dropperActive = false; }
};

}  // namespace bench
