// The colour of the reactive liquid beside the beaker: a running look blended from clear
// water through a starting look to a target look, pulled back toward clear water by heat,
// with an indicator tint on top.
#pragma once

#include "common/material.h"
#include "common/math.h"
#include "common/object.h"
#include "common/singleton.h"
#include "reactions/records/records.h"

namespace bench {

class ColorActor : public Component, public Singleton<ColorActor> {
public:
    Look thisLook;     // rewritten every frame
    Look startingLook;  // snapshot of the liquid before the current change
    const Look* targetLook = nullptr;
    const Look* clearLIquidReference = nullptr;  // clear water; only read
    float concentration = 0.0f;
    float concentrationApplied = 0.0f;
    float temeratureDependness = 0.0f;  // 0..1, how far heat has pulled the colour back to clear
    Color indicatorMultiply = Color::White();
    Color indicatorMultiplyTarget = Color::Clear();
    float indicatorOppacityAddition = 0.0f;
    float indicatorOppacityAdditionTarget = 0.0f;
    float idicatorIncrement = 0.0f;
    float indicatorIncrementApplied = 0.0f;
    Color precipitateColor = Color::White();  // multiplies the floor reflection
    Material* liquidMat = nullptr;
    Material* floorReflectionMat = nullptr;

    void Awake() override { SetInstance(this); }
    void Update() override;

    void UpdateLook(const Look& input);
    void SnapShotLook(const Look& input);
    void ResetAll();

private:
    const Look& Clear() const;
    const Look& Target() const;
    void FollowDissolver(float dt);
    void BlendLook();
    void BlendIndicator(float dt);
};

}  // namespace bench
