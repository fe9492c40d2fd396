// First-time hints on the bench, and their AR-mode counterpart. Only the calls the reaction
// runner makes so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class Tut : public Component, public Singleton<Tut> {
public:
    bool ShowTut = false;
    bool addButtonsEnabled = false;
    int openPanels = 0;

    void Awake() override { SetInstance(this); }
    void CloseAnyPanel() { openPanels = 0; }
    void EnableAddButtons() { addButtonsEnabled = true; }
};

class TutAr : public Component, public Singleton<TutAr> {
public:
    bool ShowTut = false;
    bool addButtonsEnabled = false;
    int openPanels = 0;

    void Awake() override { SetInstance(this); }
    void CloseAnyPanel() { openPanels = 0; }
    void EnableAddButtons() { addButtonsEnabled = true; }
};

}  // namespace bench
