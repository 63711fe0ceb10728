// SPDX-License-Identifier: GPL-3.0-or-later
// Worker jobs in the window: one computation at a time, "Abbrechen" and "Dichte berechnen"
// usable meanwhile, the launch-angle search and the sight table end to end, and a close
// while a job runs.
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cmath>

#include "flight/formulas.h"
#include "guitestsupport.h"
#include "platform/numbertext.h"

using namespace tarvenix;
using testing::WindowUnderTest;

namespace {

QList<QPushButton*> guardedButtons(const MainWindow& w) {
    return {w.berechnenButton, w.winkelButton, w.visierButton,
            w.v0Button,        w.cwButton,     w.speichernButton};
}

bool allEnabled(const QList<QPushButton*>& buttons, bool enabled) {
    for (QPushButton* b : buttons) {
        if (b->isEnabled() != enabled)
            return false;
    }
    return true;
}

}  // namespace

class JobsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { watchdog_ = std::make_unique<testing::ModalWatchdog>(); }
    void cleanupTestCase() { QVERIFY2(watchdog_->unexpected().isEmpty(), "no modal dialog"); }

    void launchAngleSearchFromTheWindow() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // A flag left by a click while nothing ran does not cut the search short.
        w.abbrechenButton->click();
        w.winkelField->setText("6,00");
        w.winkelButton->click();
        QVERIFY(allEnabled(guardedButtons(w), false));
        QVERIFY(w.abbrechenButton->isEnabled() && w.dichteButton->isEnabled());
        // Only the GUI thread's integration has run so far: the job starts from 6.00.
        QTRY_VERIFY_WITH_TIMEOUT(allEnabled(guardedButtons(w), true), 30000);
        const ParameterSet& p = t.state.params;
        QCOMPARE(w.winkelField->text(), QString::fromStdString(formatDecimals(float(p.Winkel), 2)));
        // Raised from below in 0.01 deg steps to the first angle that reaches the target
        // height at 90 m, which the sight table's 90 m row shows as 7.53.
        QVERIFY(std::fabs(p.Winkel - 7.53) < 0.015);
        QVERIFY(t.state.results.heightAtTarget >= p.HoeheZiel);
        QCOMPARE(t.state.cancelFlag.load(), 0);
        QVERIFY(w.plotCanvas->accessibleDescription().startsWith("VØ "));
    }

    void abbrechenStopsTheSearch() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.winkelField->setText("0");
        w.winkelButton->click();  // about 650 steps of 10 ms
        QTRY_VERIFY(w.winkelField->text() != "0");
        QElapsedTimer clock;
        clock.start();
        w.abbrechenButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(allEnabled(guardedButtons(w), true), 2000);
        qInfo("Abbrechen: buttons enabled again after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(t.state.params.Winkel < 3.0);
        QCOMPARE(t.state.cancelFlag.load(), 0);
    }

    void solveWithoutSightMarksChangesOnlyTheEyeDistance() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.abstandAugeVisierField->setText("900");
        w.cwField->setText("1.00");  // not read back by the solve
        w.v0Button->click();
        QTRY_VERIFY(allEnabled(guardedButtons(w), true));
        QCOMPARE(t.state.params.AbstandAugeVisier, 900);
        QCOMPARE(t.state.params.CW, 3.05);
        QCOMPARE(w.differenzLabel->text(), QString("000"));
        QCOMPARE(w.v0Field->text(), QString("65.00"));
    }

    void sightTableEndToEnd() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        QElapsedTimer clock;
        clock.start();
        w.visierButton->click();
        QVERIFY(allEnabled(guardedButtons(w), false));
        // The window answers while the job runs; the density needs no computation slot.
        // The 90 m row needs about 100 search steps; sanitizer builds run them slowly.
        QTRY_VERIFY_WITH_TIMEOUT(w.angleLabels[7]->text() != "---", 60000);
        w.dichteButton->click();
        QCOMPARE(w.densityLabel->text(), QString("1.21"));
        QVERIFY(!w.berechnenButton->isEnabled());
        // The event loop keeps answering: the time from posting an event to its handling.
        qint64 worstLatencyNs = 0;
        for (int i = 0; i < 40; ++i) {
            QEventLoop loop;
            QElapsedTimer posted;
            posted.start();
            QTimer::singleShot(0, &loop, [&] {
                worstLatencyNs = std::max(worstLatencyNs, posted.nsecsElapsed());
                loop.quit();
            });
            loop.exec();
            QTest::qWait(3);
        }
        qInfo("event latency during the job, worst of 40: %.2f ms", worstLatencyNs / 1e6);
        QVERIFY(t.dispatcher->jobRunning());

        QTRY_VERIFY_WITH_TIMEOUT(allEnabled(guardedButtons(w), true), 120000);
        const qint64 elapsed = clock.elapsed();
        // 1,483 search steps on the default set, each followed by a 10 ms pause.
        qInfo("Visier berechnen: %lld ms for its 14830 ms of pauses (%.3f x)", elapsed,
              elapsed / 14830.0);

        // Rows from 90 m (first) to 18 m: angles fall, sights are AbstandAugeVisier x tan.
        double previous = 90.0;
        for (int row = 7; row >= 0; --row) {
            const QString angleText = w.angleLabels[row]->text();
            QVERIFY2(angleText.endsWith(QString::fromUtf8("°")), qPrintable(angleText));
            const double angle = angleText.chopped(1).toDouble();
            QVERIFY(angle < previous);
            previous = angle;
            const double sight = w.sightLabels[row]->text().toDouble();
            const double expected = 1000 * std::tan(angle * 3.141592653589793 / 180);
            QVERIFY2(std::fabs(sight - expected) < 0.2, qPrintable(w.sightLabels[row]->text()));
        }
        QCOMPARE(w.angleLabels[7]->text(), QString::fromUtf8("7.53°"));
        // Distance restored; winkelField shows the angle found for it, distanceField untouched.
        QCOMPARE(t.state.params.Distance, 90);
        QCOMPARE(w.distanceField->text(), QString("90"));
        QCOMPARE(w.winkelField->text(),
                 QString::fromStdString(formatDecimals(float(t.state.params.Winkel), 2)));
        QVERIFY(std::fabs(t.state.params.Winkel - 7.53) < 0.015);
        // The final search came up from the 18 m angle.
        QVERIFY(t.state.results.heightAtTarget >= t.state.params.HoeheZiel);
    }

    void closingTheWindowStopsTheJob() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.visierButton->click();
        QTRY_VERIFY(w.winkelField->text() != "6.50");
        QVERIFY(t.dispatcher->jobRunning());
        QElapsedTimer clock;
        clock.start();
        t.window->window().close();
        QVERIFY(!t.dispatcher->jobRunning());
        qInfo("closing: the job's threads ended after %.2f ms", clock.nsecsElapsed() / 1e6);
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(t.state.quitRequested.load(), 1);
        // Nothing the job queued arrives at a closed window's fields any more.
        const QString angle = w.winkelField->text();
        QTest::qWait(50);
        QCOMPARE(w.winkelField->text(), angle);
    }

  private:
    std::unique_ptr<testing::ModalWatchdog> watchdog_;
};

TARVENIX_GUI_TEST_MAIN(JobsTest)
#include "jobs_test.moc"
