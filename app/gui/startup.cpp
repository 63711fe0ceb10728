// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, event loop and shutdown.
#include "app/gui/startup.h"

#include "app/gui/dispatcher.h"
#include "app/gui/savefailure.h"
#include "app/logic/programstate.h"
#include "app/settings/settings.h"

namespace tarvenix {

std::string disclaimerText() {
    return "Da sehr viele Faktoren den Pfeilflug beeinflussen, können die berechneten Werte "
           "nur als gobe Einschätzung dienen. Errechnete Visiereinstellungen können falsch "
           "sein und müssen auf einem geeigneten Gelände geprüft werden.\r\n"
           "Für etwaige Fehler wird keine Haftung übernommen.\r\n\r\n";
}

int runProgram(Toolkit& toolkit, const RunOptions& options) {
    ProgramState state;
    SettingsDocument settings(*options.files);
    loadSettings(settings, state.params);

    const FontDescription plotFont = toolkit.loadFont("Arial", 8, false);
    const FontDescription controlFont = toolkit.loadFont("Arial", 10, true);
    state.trajectory.reserve(reservedTrajectoryPoints);
    const ScreenSize usable = toolkit.usableScreen();
    state.geometry = layoutGeometry(usable);
    state.geometry.plotFont = plotFont;

    toolkit.showMessage("Hinweis", disclaimerText());

    std::unique_ptr<MainWindow> window =
        options.openWindow(toolkit, state.params, state.geometry, usable, controlFont);
    if (!window) {
        // Without a window no event can come: say so and end.
        toolkit.showMessage("Tarvenix", "Das Programmfenster konnte nicht geöffnet werden.");
        reportFailedSave(toolkit, settings.close());
        return 0;
    }

    {
        Dispatcher dispatcher(toolkit, state, settings, *window, [&toolkit] { toolkit.quit(); });
        toolkit.run();
        dispatcher.stopJob();
    }
    // Start-up stays silent about the file; a write at the end that fails does not.
    reportFailedSave(toolkit, settings.close());
    window.reset();
    return 0;
}

}  // namespace tarvenix
