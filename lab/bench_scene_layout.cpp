// Screen anchoring and readouts.
#include "lab/bench_scene_layout.h"

#include <cmath>
#include <cstdio>

#include "lab/bench_scene_demo.h"
#include "reactions/reaction_controller.h"
#include "reactions/reaction_equation_popper.h"
#include "screens/progress_bar.h"

namespace bench {

void ScreenAnchor::Apply() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const bool portrait = h >= w;
    const Vec2 anchor = portrait ? portraitAnchor : landscapeAnchor;
    const Vec2 offset = portrait ? portraitOffset : landscapeOffset;
    const float s = std::min(w, h) / kReferenceShortSide;
    transform()->localPosition = {anchor.x * w + offset.x * s, anchor.y * h + offset.y * s, 0.0f};
    transform()->localScale = {s, s, 1.0f};
}

void BenchReadouts::LateUpdate() {
    ReactionController* controller = ReactionController::instance;
    if (phValue && controller && std::fabs(controller->pH - shownPh_) >= 0.05f) {
        shownPh_ = controller->pH;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(shownPh_));
        phText_ = buffer;
        if (phValue->text != phText_) phValue->text = phText_;
    }
    if (progressFill && ProgressBar::instance) progressFill->fillAmount = ProgressBar::instance->progress;
    ShowSlots();
    ShowLabels();
}

// An equation shows once its slot's backdrop slides in, and fades with it.
void BenchReadouts::ShowSlots() {
    for (ReactionEquationPopper* slot : slots) {
        if (!slot || !slot->equation) continue;
        const float shown = slot->equation->sprite && slot->bg ? static_cast<float>(slot->bg->fillAmount) : 0.0f;
        slot->equation->color.a = shown;
        if (slot->progressBar) slot->progressBar->color.a = shown;
    }
}

void BenchReadouts::ShowLabels() {
    if (!demo) return;
    using Stage = BenchDemo::Stage;
    const Stage stage = demo->stage();
    const char* message = "";
    switch (stage) {
        case Stage::Empty: message = "Pour a chemical into the beaker"; break;
        case Stage::Poured: message = "Add the dropper chemical"; break;
        case Stage::Delivering:
        case Stage::Reacting: message = "Reacting..."; break;
        case Stage::Done: message = "Done: reset the bench to try again"; break;
    }
    if (status && status->text != message) status->text = message;
    // Labels change only with the pair, so they are rebuilt then and not every frame.
    if (demo->pairIndex != labelledPair_) {
        labelledPair_ = demo->pairIndex;
        if (pourLabel) pourLabel->text = "Pour " + demo->BeakerTitle();
        if (deliverLabel) deliverLabel->text = "Add " + demo->DropperTitle();
    }
    const char* heat = demo->heating() ? "Heater off" : "Heat";
    if (heatLabel && heatLabel->text != heat) heatLabel->text = heat;
}

}  // namespace bench
