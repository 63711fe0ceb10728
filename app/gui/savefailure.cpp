// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the notice that the settings file was not written.
#include "app/gui/savefailure.h"

#include "platform/qt/controls.h"

namespace tarvenix {

namespace {

QString reasonText(FileError error) {
    switch (error) {
        case FileError::lockHeld:
            return QStringLiteral("Ein anderes Tarvenix-Fenster verwendet die Datei.");
        case FileError::noSpace:
            return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
        case FileError::noPermission:
            return QStringLiteral("Die Berechtigung zum Schreiben fehlt.");
        case FileError::notFound:
            return QStringLiteral("Die Datei ist nicht vorhanden.");
        case FileError::notRegular:
            return QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei.");
        case FileError::none:
        case FileError::unsupported:
        case FileError::other:
            break;
    }
    return {};
}

}  // namespace

QString saveFailureText(FileError error) {
    const QString text =
        QStringLiteral("Die Parameter konnten nicht in Tarvenix.ini gespeichert werden.");
    const QString reason = reasonText(error);
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}

void reportFailedSave(FileError error) {
    if (error != FileError::none) {
        showMessage(QStringLiteral("Hinweis"), saveFailureText(error));
    }
}

}  // namespace tarvenix
