// SPDX-License-Identifier: GPL-3.0-or-later
// The actions of the eight buttons, the hand-over of job pictures and texts to the window,
// and the guard that lets one computation run at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/gui/jobreceiver.h"
#include "app/gui/mainwindow.h"
#include "app/logic/programstate.h"
#include "app/settings/settingsdocument.h"
#include "platform/toolkit/jobthread.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

class Dispatcher final : public JobReceiver {
  public:
    // Takes the clicks of the window's buttons and its close until it is destroyed. On the
    // close the running job is stopped, quitRequested is set and then `afterClose` runs.
    Dispatcher(Toolkit& toolkit, ProgramState& state, SettingsDocument& settings,
               MainWindow& window, std::function<void()> afterClose = {});
    ~Dispatcher() override;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // While a job runs the computing buttons and "Speichern" are disabled.
    bool jobRunning() const { return jobs_ && jobs_->running(); }

    // The window is closing: the running job stops at its next pause or integration, and
    // this returns when its thread has ended. What the job had queued is dropped.
    void stopJob();

    // Asked for by jobs alone, which start only when there is a queue.
    GuiQueue& queue() override { return *queue_; }
    void takePicture(Picture picture, const ResultLines& lines) override;
    void takeText(JobField field, const std::string& text) override;

  private:
    enum class Job { launchAngle, sightTable, v0Solve, cwSolve };

    void speichern();
    void berechnen();
    void winkelBerechnen();
    void visierBerechnen();
    void v0Berechnen();
    void cwBerechnen();
    void dichteBerechnen();
    void abbrechen();

    void readParameterFields(bool withAbstandAugeVisier);
    void computeOnGuiThread();
    void startJob(Job job);
    void setComputing(bool computing);

    Toolkit& toolkit_;
    ProgramState& state_;
    SettingsDocument& settings_;
    MainWindow& window_;
    std::unique_ptr<GuiQueue> queue_;
    std::unique_ptr<PictureSurface> surface_;  // the GUI thread's own drawings
    // Without a queue to hand results over, no job starts and the job buttons do nothing.
    std::optional<JobThread> jobs_;
    std::function<void()> afterClose_;
    bool closed_ = false;
};

}  // namespace tarvenix
