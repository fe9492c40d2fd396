// Equation slot behaviour.
#include "reactions/reaction_equation_popper.h"

#include "common/clock.h"

namespace bench {

void ReactionEquationPopper::ResetValues() {
    if (equation) equation->sprite = nullptr;
    if (bg) bg->fillAmount = 0.0f;
    if (progressBar) progressBar->fillAmount = 0.0f;
    popped = false;
}

void ReactionEquationPopper::SlideinEquation() {
    if (!popped) StartRoutine("SlideIn", SlideIn());
}

Routine ReactionEquationPopper::SlideIn() {
    popped = true;
    float t = 0.0f;
    while (t < 1.0f) {
        if (bg) bg->fillAmount = fillIncurve.Evaluate(t);
        t += 2.0f * Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    if (bg) bg->fillAmount = 1.0f;
}

void ReactionEquationPopper::UpdateProgress(float progress) {
    if (!progressBar) return;
    // A slot shows no progress until its backdrop has begun to slide in.
    bool showing = bg && bg->fillAmount > 0.05f;
    progressBar->fillAmount = showing ? progress : 0.0f;
}

}  // namespace bench
