// Material property storage.
#include "common/material.h"

namespace bench {

MaterialProperty* Material::FindOrAdd(std::string_view prop, PropertyType type) {
    for (auto& p : properties_)
        if (p.name == prop) {
            p.type = type;
            return &p;
        }
    MaterialProperty& p = properties_.emplace_back();
    p.name = std::string(prop);
    p.type = type;
    return &p;
}

const MaterialProperty* Material::Find(std::string_view prop) const {
    for (const auto& p : properties_)
        if (p.name == prop) return &p;
    return nullptr;
}

void Material::SetFloat(std::string_view prop, float v) { FindOrAdd(prop, PropertyType::Float)->f = v; }
void Material::SetInt(std::string_view prop, int v) { FindOrAdd(prop, PropertyType::Int)->i = v; }
void Material::SetColor(std::string_view prop, Color v) { FindOrAdd(prop, PropertyType::Color)->color = v; }
void Material::SetVector(std::string_view prop, Vec4 v) { FindOrAdd(prop, PropertyType::Vector)->vector = v; }
void Material::SetTexture(std::string_view prop, const Texture* t) {
    FindOrAdd(prop, PropertyType::Texture)->texture = t;
}

float Material::GetFloat(std::string_view prop) const {
    const MaterialProperty* p = Find(prop);
    return p ? p->f : 0.0f;
}
int Material::GetInt(std::string_view prop) const {
    const MaterialProperty* p = Find(prop);
    return p ? p->i : 0;
}
Color Material::GetColor(std::string_view prop) const {
    const MaterialProperty* p = Find(prop);
    return p ? p->color : Color::White();
}
Vec4 Material::GetVector(std::string_view prop) const {
    const MaterialProperty* p = Find(prop);
    return p ? p->vector : Vec4{};
}
const Texture* Material::GetTexture(std::string_view prop) const {
    const MaterialProperty* p = Find(prop);
    return p ? p->texture : nullptr;
}

}  // namespace bench
