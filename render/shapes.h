// The named shapes a MeshRenderer can ask for ("Beaker", "Liquid", "Bottle", ...), with the
// sizes the bench is built around, and the beaker's proportions for scene assembly.
#pragma once

#include <string_view>

#include "render/mesh_data.h"

namespace bench::render {

// The reaction beaker in its own units: the floor's top and the inner radius bound the
// liquid column.
struct BeakerShape {
    static constexpr float kOuterRadius = 0.17f;
    static constexpr float kHeight = 0.42f;
    static constexpr float kWall = 0.005f;
    static constexpr float kFloor = 0.008f;
    static constexpr float kInnerRadius = kOuterRadius - kWall;
};

// False, with mesh untouched, for a name no shape answers to.
bool BuildShape(std::string_view name, MeshData& mesh);
// Every name BuildShape knows, for tests and error messages.
const char* const* ShapeNames(int& count);

}  // namespace bench::render
