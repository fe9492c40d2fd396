// The background effect the flame test dims and restores. Nothing of it is used yet.
#pragma once

#include "common/object.h"

namespace bench {

class BGActuator : public Component {};

}  // namespace bench
