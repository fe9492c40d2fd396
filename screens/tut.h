// First-time hints on the bench, and their AR-mode counterpart. Only the calls the reaction
// runner makes so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

// What the two hint managers share.
class TutorialHints : public Component {
public:
    bool ShowTut = false;
    bool addButtonsEnabled = false;
    int openPanels = 0;

    void CloseAnyPanel() { openPanels = 0; }
    void EnableAddButtons() { addButtonsEnabled = true; }
};

class Tut : public TutorialHints, public Singleton<Tut> {
public:
    void Awake() override { SetInstance(this); }
};

class TutAr : public TutorialHints, public Singleton<TutAr> {
public:
    void Awake() override { SetInstance(this); }
};

}  // namespace bench
