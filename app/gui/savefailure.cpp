// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the notice that the settings file was not written.
#include "app/gui/savefailure.h"

#include <string_view>

namespace tarvenix {

namespace {

// Returns an empty view for none, unsupported and other. saveFailureText then gives only its first
// sentence.
std::string_view reasonText(FileError error) {
    switch (error) {
        case FileError::lockHeld:
            return "Ein anderes Tarvenix-Fenster verwendet die Datei.";
        case FileError::noSpace:
            return "Auf dem Datenträger ist kein Platz mehr frei.";
        case FileError::noPermission:
            return "Die Berechtigung zum Schreiben fehlt.";
        case FileError::notFound:
            return "Die Datei ist nicht vorhanden.";
        case FileError::notRegular:
            return "Unter diesem Namen liegt keine gewöhnliche Datei.";
        case FileError::none:
        case FileError::unsupported:
        case FileError::other:
            break;
    }
    return {};
}

}  // namespace

// Example: noSpace gives the fixed sentence, a space, then the sentence about the full disk.
std::string saveFailureText(FileError error) {
    std::string text = "Die Parameter konnten nicht in Tarvenix.ini gespeichert werden.";
    const std::string_view reason = reasonText(error);
    if (!reason.empty()) {
        text += ' ';
        text += reason;
    }
    return text;
}

void reportFailedSave(Toolkit& toolkit, FileError error) {
    // none means the save succeeded, so no box is shown.
    if (error != FileError::none)
        toolkit.showMessage("Hinweis", saveFailureText(error));
}

}  // namespace tarvenix
