// Materials: named float, integer, colour, vector and texture properties that shaders bind
// by name ("_Color", "_Level", ...). Setting a property that already exists allocates
// nothing, so per-frame writes stay allocation-free once a property has been set once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/math.h"
#include "common/object.h"
#include "common/sprite.h"

namespace bench {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;
};

enum class PropertyType { Float, Int, Color, Vector, Texture };

struct MaterialProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    float f = 0.0f;
    int i = 0;
    Color color;
    Vec4 vector;
    const Texture* texture = nullptr;
};

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, std::string shaderName = "Standard")
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;  // which program the renderer draws it with

    void SetFloat(std::string_view prop, float v);
    void SetInt(std::string_view prop, int v);
    void SetColor(std::string_view prop, Color v);
    void SetVector(std::string_view prop, Vec4 v);
    void SetTexture(std::string_view prop, const Texture* t);

    // Reads give the type's zero (white for colours) when the property was never set.
    float GetFloat(std::string_view prop) const;
    int GetInt(std::string_view prop) const;
    Color GetColor(std::string_view prop) const;
    Vec4 GetVector(std::string_view prop) const;
    const Texture* GetTexture(std::string_view prop) const;
    bool HasProperty(std::string_view prop) const { return Find(prop) != nullptr; }

    const std::vector<MaterialProperty>& properties() const { return properties_; }

private:
    MaterialProperty* FindOrAdd(std::string_view prop, PropertyType type);
    const MaterialProperty* Find(std::string_view prop) const;
    std::vector<MaterialProperty> properties_;
};

// Draws a mesh with a material. The mesh is named ("Beaker", "Liquid", "Salt", ...) and
// made by the renderer; swapping `material` is how a Part changes a surface.
class MeshRenderer : public Component {
public:
    std::string mesh;
    Material* material = nullptr;
    bool rendererEnabled = true;
};

}  // namespace bench
