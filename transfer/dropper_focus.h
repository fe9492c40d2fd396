// The dropper focus panel. Only the dropper name label the reactions clear so far.
#pragma once

#include <string>

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class DropperFocus : public Component, public Singleton<DropperFocus> {
public:
    std::string dropperName;

    void Awake() override { SetInstance(this); }
    void SetDropperName(const std::string& name) { dropperName = name; }
};

}  // namespace bench
