// SPDX-License-Identifier: GPL-3.0-or-later
// Button actions on the GUI thread and the start of the worker jobs.
#include "app/gui/dispatcher.h"

#include "app/gui/savefailure.h"
#include "app/gui/windowjobhost.h"
#include "app/logic/readback.h"
#include "app/settings/settings.h"
#include "solvers/jobs.h"

namespace tarvenix {

namespace {

std::string textOf(const Control* field) {
    return field->text();
}

}  // namespace

// The toolkit is asked for a queue before anything else. The jobs_ thread is built only on that
// queue, and the drawing surface is sized to the canvas in pixels from state.geometry.
Dispatcher::Dispatcher(Toolkit& toolkit, ProgramState& state, SettingsDocument& settings,
                       MainWindow& window, std::function<void()> afterClose)
    : toolkit_(toolkit),
      state_(state),
      settings_(settings),
      window_(window),
      queue_(toolkit.makeQueue()),
      surface_(toolkit.makeSurface(state.geometry.canvasWidth, state.geometry.canvasHeight)),
      afterClose_(std::move(afterClose)) {
    // Without a queue, jobs_ stays empty. jobRunning() is then false and startJob returns at once,
    // so the four job buttons do nothing while the others still work.
    if (queue_)
        jobs_.emplace(*queue_);
    // Ties a button's click to a member function. These closures and the close handler capture
    // this, so the destructor must clear each of them again.
    const auto on = [this](Button* button, void (Dispatcher::*action)()) {
        button->onClick([this, action] { (this->*action)(); });
    };
    on(window.speichernButton, &Dispatcher::speichern);
    on(window.berechnenButton, &Dispatcher::berechnen);
    on(window.winkelButton, &Dispatcher::winkelBerechnen);
    on(window.visierButton, &Dispatcher::visierBerechnen);
    on(window.v0Button, &Dispatcher::v0Berechnen);
    on(window.cwButton, &Dispatcher::cwBerechnen);
    on(window.dichteButton, &Dispatcher::dichteBerechnen);
    on(window.abbrechenButton, &Dispatcher::abbrechen);
    // The job is stopped first. Its thread has ended before quitRequested is set and afterClose
    // runs, which in runProgram ends the event loop.
    window.window().onClose([this] {
        stopJob();
        state_.quitRequested.store(1);
        if (afterClose_)
            afterClose_();
    });
}

// Stops the job before unhooking the handlers. Any handler left in place would call into a
// destroyed Dispatcher.
Dispatcher::~Dispatcher() {
    stopJob();
    window_.window().onClose({});
    for (Button* button : {window_.speichernButton, window_.berechnenButton, window_.winkelButton,
                           window_.visierButton, window_.v0Button, window_.cwButton,
                           window_.dichteButton, window_.abbrechenButton}) {
        button->onClick({});
    }
}

void Dispatcher::stopJob() {
    // Set before the stop, so that pictures and texts that still arrive through takePicture or
    // takeText no longer touch the window.
    closed_ = true;
    if (jobs_)
        jobs_->stop();
}

// Reads the ten parameter texts on the GUI thread and parses them into state_.params. Only
// speichern passes true for the eye-to-sight distance.
void Dispatcher::readParameterFields(bool withAbstandAugeVisier) {
    const MainWindow& w = window_;
    ParameterTexts texts{textOf(w.cwField),        textOf(w.rhoField),
                         textOf(w.diameterField),  textOf(w.massField),
                         textOf(w.v0Field),        textOf(w.gField),
                         textOf(w.winkelField),    textOf(w.distanceField),
                         textOf(w.hoeheZielField), textOf(w.abstandAugeVisierField)};
    tarvenix::readParameterFields(texts, state_.params, withAbstandAugeVisier);
}

// Draws with the GUI thread's own surface_ and passes the result through takePicture, so it is
// also skipped once closed_ is set.
void Dispatcher::computeOnGuiThread() {
    const ResultLines lines = computeTrajectory(state_.params, state_.trajectory, state_.results,
                                                state_.geometry, *surface_);
    takePicture(surface_->takePicture(), lines);
}

void Dispatcher::speichern() {
    if (jobRunning())
        return;
    readParameterFields(true);
    // A failed write shows a modal notice; a successful one shows nothing.
    reportFailedSave(toolkit_, saveSettings(settings_, state_.params));
}

void Dispatcher::berechnen() {
    if (jobRunning())
        return;
    readParameterFields(false);
    computeOnGuiThread();
}

void Dispatcher::winkelBerechnen() {
    if (jobRunning())
        return;
    readParameterFields(false);
    // The search starts from the height at the target distance of the current angle.
    computeOnGuiThread();
    startJob(Job::launchAngle);
}

void Dispatcher::visierBerechnen() {
    if (jobRunning())
        return;
    readParameterFields(false);
    startJob(Job::sightTable);
}

void Dispatcher::v0Berechnen() {
    if (jobRunning())
        return;
    // The fields are not read here: the job works on state_.params as last read, plus the texts
    // startJob collects.
    startJob(Job::v0Solve);
}

void Dispatcher::cwBerechnen() {
    if (jobRunning())
        return;
    startJob(Job::cwSolve);
}

// There is no jobRunning() guard, because this touches neither state_.params nor a job. The result
// only lands in the density label and the rho field, where the next parameter read picks it up.
void Dispatcher::dichteBerechnen() {
    const MainWindow& w = window_;
    const std::string text =
        densityText(textOf(w.altitudeField), textOf(w.pressureField), textOf(w.temperatureField));
    w.densityLabel->setText(text);
    w.rhoField->setText(text);
}

void Dispatcher::abbrechen() {
    // Only sets the flag. The running job sees it through the JobContext that startJob gives it.
    state_.cancelFlag.store(1);
}

void Dispatcher::startJob(Job job) {
    // No queue means no job thread, so the click is ignored.
    if (!jobs_)
        return;
    const MainWindow& w = window_;
    // The job reads these texts, not the widgets: they belong to the GUI thread.
    JobInputs inputs{textOf(w.abstandAugeVisierField), textOf(w.distanz1Field),
                     textOf(w.sight1Field), textOf(w.distanz2Field), textOf(w.sight2Field)};
    // The buttons are disabled before the start, so they are already grey while the job begins.
    setComputing(true);
    // A click on "Abbrechen" from before this start is stale and must not cut the job short;
    // one from after it must reach the job, even before the job's first line has run. Only
    // here, on the thread that handles the clicks, can the two be told apart.
    const std::int32_t stale = state_.cancelFlag.exchange(0);
    const bool started = jobs_->start(
        [this, job, inputs = std::move(inputs)](StopSignal& stop) {
            WindowJobHost host(
                FlightState{state_.params, state_.trajectory, state_.results, state_.geometry},
                toolkit_, *this, stop);
            JobContext ctx{state_.params, state_.results, state_.cancelFlag, host};
            switch (job) {
                case Job::launchAngle:
                    runLaunchAngleJob(ctx);
                    break;
                case Job::sightTable:
                    runSightTable(ctx, inputs);
                    break;
                case Job::v0Solve:
                    runV0Solve(ctx, inputs);
                    break;
                case Job::cwSolve:
                    runCwSolve(ctx, inputs);
                    break;
            }
        },
        [this] { setComputing(false); });
    if (!started) {
        // The button had no effect: the flag is as it was.
        state_.cancelFlag.store(stale);
        setComputing(false);
    }
}

// "Abbrechen" and "Dichte" are not in this list, so they stay usable during a job.
void Dispatcher::setComputing(bool computing) {
    MainWindow& w = window_;
    for (Button* button : {w.berechnenButton, w.winkelButton, w.visierButton, w.v0Button,
                           w.cwButton, w.speichernButton}) {
        button->setEnabled(!computing);
    }
}

void Dispatcher::takePicture(Picture picture, const ResultLines& lines) {
    if (closed_)
        return;
    window_.plotCanvas->setPicture(std::move(picture));
    window_.plotCanvas->setDescription(lines);
}

void Dispatcher::takeText(JobField field, const std::string& text) {
    if (closed_)
        return;
    // A row out of range gives no control, and the text is then dropped.
    if (Control* control = window_.jobControl(field))
        control->setText(text);
}

}  // namespace tarvenix
