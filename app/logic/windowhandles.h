// SPDX-License-Identifier: GPL-3.0-or-later
// The handles the program knows the main window's controls by, and the slot in which each
// row of the control table leaves its control's handle when the window is built. The
// compiler checks each slot against its member; no name is looked up at run time.
#pragma once

#include <array>
#include <cstddef>

#include "solvers/jobhost.h"

namespace tarvenix {

class Control;
class Button;
class Canvas;

struct WindowHandles {
    Canvas* plotCanvas = nullptr;

    Control* cwField = nullptr;
    Control* rhoField = nullptr;
    Control* diameterField = nullptr;
    Control* massField = nullptr;
    Control* v0Field = nullptr;
    Control* gField = nullptr;
    Control* winkelField = nullptr;
    Control* distanceField = nullptr;
    Control* hoeheZielField = nullptr;

    // Sight rows, top to bottom, in the order of sightDistances.
    std::array<Control*, sightDistances.size()> angleLabels{};
    std::array<Control*, sightDistances.size()> sightLabels{};
    Control* abstandAugeVisierField = nullptr;

    Control* distanz1Field = nullptr;
    Control* sight1Field = nullptr;
    Control* distanz2Field = nullptr;
    Control* sight2Field = nullptr;
    Control* differenzLabel = nullptr;

    Control* pressureField = nullptr;
    Control* temperatureField = nullptr;
    Control* altitudeField = nullptr;
    Control* densityLabel = nullptr;

    Button* dichteButton = nullptr;
    Button* visierButton = nullptr;
    Button* v0Button = nullptr;
    Button* cwButton = nullptr;
    Button* speichernButton = nullptr;
    Button* berechnenButton = nullptr;
    Button* winkelButton = nullptr;
    Button* abbrechenButton = nullptr;
};

// A pointer to one of WindowHandles' members. Declared through this name, member pointers
// are laid out alike by every clang-format the project meets (14 and 19 differ on the
// spelled-out `T Class::* name`).
template <typename T>
using HandleMember = T WindowHandles::*;

// Where a row's handle goes: at most one of the members is set.
struct HandleSlot {
    HandleMember<Control*> control = nullptr;
    HandleMember<Button*> button = nullptr;
    HandleMember<Canvas*> canvas = nullptr;
    // A sight-table label: the row's entry of angleLabels or sightLabels.
    HandleMember<std::array<Control*, sightDistances.size()>> sightRow = nullptr;
    std::size_t sightRowIndex = 0;

    constexpr bool empty() const {
        return control == nullptr && button == nullptr && canvas == nullptr && sightRow == nullptr;
    }
};

}  // namespace tarvenix
