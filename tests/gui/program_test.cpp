// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run of the program in a temporary working directory: start-up with its
// disclaimer, the window, closing and the settings file it leaves (or the notice that it
// could not be written), the exit code, and a close while a job runs.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

#include "app/gui/startup.h"
#include "guitestsupport.h"
#include "tests/settings/faultyfiles.h"

using namespace tarvenix;
using testing::ModalWatchdog;
using testing::TemporaryWorkingDirectory;
using testing::WarningRecorder;

namespace {

// The disclaimer exactly as the start-up box must show it, with CR LF line ends and an empty last
// line; firstStartAndClose compares the box's text to it character for character.
const QString disclaimer = QString::fromUtf8(
    "Da sehr viele Faktoren den Pfeilflug beeinflussen, können die berechneten Werte nur als "
    "gobe Einschätzung dienen. Errechnete Visiereinstellungen können falsch sein und müssen auf "
    "einem geeigneten Gelände geprüft werden.\r\n"
    "Für etwaige Fehler wird keine Haftung übernommen.\r\n"
    "\r\n");

// Returns the first visible top-level AppWindow, or nullptr while none shows; DisclaimerAnswer
// uses it to learn whether the window came before the box, and WhenWindowShows uses it to know
// when to act.
AppWindow* visibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<AppWindow*>(w); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Size of the settings file in the current (temporary) working directory, or -1 when it does not
// exist, so 0 tells an existing empty file apart from a missing one.
qint64 iniSize() {
    const QFileInfo info("Tarvenix.ini");
    return info.exists() ? info.size() : -1;
}

// Splitting on LF keeps each CR at the end of its line, and a file ending in LF yields one extra
// empty element: 18 CR LF lines give 19 elements. An unreadable or missing file gives an empty
// list.
QList<QByteArray> iniLines() {
    QFile file("Tarvenix.ini");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

// Answers the disclaimer with OK and records what it showed.
struct DisclaimerAnswer {
    bool seen = false;
    bool windowBefore = false;
    bool ownerless = false;
    QString text;
    QMessageBox::StandardButtons buttons;
    // -2 means never measured, kept apart from iniSize's -1 for a missing file and 0 for an empty
    // one.
    qint64 fileSize = -2;

    // The returned handler captures this, so the DisclaimerAnswer must outlive the watchdog that
    // calls it. Only the first box titled "Hinweis" is taken. Later ones, and any other dialog,
    // return false and fall to whatever the caller does next.
    ModalWatchdog::Handler handler() {
        return [this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || box->windowTitle() != "Hinweis" || seen)
                return false;
            seen = true;
            // Read while the box is still open, before OK is clicked, so it tells whether the main
            // window already showed when the disclaimer came.
            windowBefore = visibleMainWindow() != nullptr;
            ownerless = box->parentWidget() == nullptr;
            text = box->text();
            buttons = box->standardButtons();
            // Measured while the box is up; the tests expect 0, because the file is already
            // created but not yet written.
            fileSize = iniSize();
            box->button(QMessageBox::Ok)->click();
            return true;
        };
    }
};

// Calls `act` once the main window shows.
class WhenWindowShows {
  public:
    // Polls every 10 ms and stops the timer before calling act, so act runs at most once even if
    // it closes the window or spins the event loop.
    explicit WhenWindowShows(std::function<void(AppWindow&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (AppWindow* window = visibleMainWindow()) {
                timer_.stop();
                act_(*window);
            }
        });
        timer_.start(10);
    }

  private:
    std::function<void(AppWindow&)> act_;
    QTimer timer_;
};

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void firstStartAndClose() {
        TemporaryWorkingDirectory dir;
        WarningRecorder warnings;
        DisclaimerAnswer disclaimerAnswer;
        ModalWatchdog watchdog(disclaimerAnswer.handler());
        QStringList texts;
        qint64 sizeWhileOpen = -2;
        // Runs inside runProgram's event loop once the window shows. The fields are found by
        // object name, so these names must match the ones the window gives its controls. Closing
        // the window lets runProgram return.
        WhenWindowShows whenShown([&](AppWindow& window) {
            for (const char* name :
                 {"cwField", "rhoField", "diameterField", "massField", "v0Field", "gField",
                  "winkelField", "distanceField", "hoeheZielField", "abstandAugeVisierField"}) {
                texts << window.findChild<QLineEdit*>(name)->text();
            }
            sizeWhileOpen = iniSize();
            window.close();
        });

        // Blocks until the run ends. The watchdog and WhenWindowShows act from their timers inside
        // it.
        const int exitCode = runProgram(*qApp, {ScreenSize{1024, 768}});

        QCOMPARE(exitCode, 0);
        QVERIFY(disclaimerAnswer.seen);
        QVERIFY2(!disclaimerAnswer.windowBefore, "the disclaimer comes before the window");
        QVERIFY(disclaimerAnswer.ownerless);
        QCOMPARE(disclaimerAnswer.text, disclaimer);
        QCOMPARE(disclaimerAnswer.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Created at once, written only when the document closes.
        QCOMPARE(disclaimerAnswer.fileSize, qint64(0));
        QCOMPARE(sizeWhileOpen, qint64(0));
        // The field texts for the default set. For example, CW shows 3.05 in its field while the
        // file's line holds the full double.
        QCOMPARE(texts, QStringList({"3.05", "1.20", "6.50", "18.50", "65.00", "9.8067", "6.50",
                                     "90", "-0.20", "1000"}));
        QVERIFY(visibleMainWindow() == nullptr);

        const QList<QByteArray> lines = iniLines();
        // 19 elements from the split on LF: 18 CR LF lines and the empty remainder after the last
        // LF.
        QCOMPARE(lines.size(), qsizetype(19));  // 18 lines, each ending in CR LF
        for (qsizetype i = 0; i < 18; ++i)
            QVERIFY(lines[i].endsWith('\r'));
        QVERIFY(lines[18].isEmpty());
        QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF\r"));
        QCOMPARE(lines[1], QByteArray("[Global]\r"));
        QCOMPARE(lines[4], QByteArray("[Parameter]\r"));
        // startsWith, because the stored value is the double nearest 3.05 written with all its
        // digits.
        QVERIFY(lines[7].startsWith("CW = 3.04999999999999"));
        QCOMPARE(lines[11], QByteArray("V0 = 65.000000\r"));
        QCOMPARE(lines[14], QByteArray("Winkel = 6.5\r"));
        QCOMPARE(lines[16], QByteArray("Hoehe Ziel = -0.200000\r"));
        QCOMPARE(lines[17], QByteArray("Abstand Auge Visier = 1000\r"));

        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
        QVERIFY(watchdog.unexpected().isEmpty());
    }

    void existingSettingsAreShownAndLeftAsTheyAre() {
        TemporaryWorkingDirectory dir;
        // A lower-case section and key, and a value followed by a unit. The fields must show 2.50
        // and 70, with v0 at its default 65.00, and the file must stay byte for byte as written.
        const QByteArray content = "[parameter]\r\ncw = 2.5\r\nDistance = 70 m\r\n";
        {
            QFile file("Tarvenix.ini");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        DisclaimerAnswer disclaimerAnswer;
        ModalWatchdog watchdog(disclaimerAnswer.handler());
        QStringList texts;
        WhenWindowShows whenShown([&](AppWindow& window) {
            for (const char* name : {"cwField", "distanceField", "v0Field"}) {
                texts << window.findChild<QLineEdit*>(name)->text();
            }
            window.close();
        });
        QCOMPARE(runProgram(*qApp, {ScreenSize{1024, 768}}), 0);
        QCOMPARE(texts, QStringList({"2.50", "70", "65.00"}));
        QFile file("Tarvenix.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    void aWindowThatCannotOpenEndsTheProgram() {
        TemporaryWorkingDirectory dir;
        DisclaimerAnswer disclaimerAnswer;
        QStringList boxes;
        // Each call to disclaimerAnswer.handler() builds a new lambda over the same object, so its
        // seen flag still lets only the first "Hinweis" box through. Any other message box is
        // recorded by title and answered with OK.
        ModalWatchdog watchdog([&](QWidget* modal) {
            if (disclaimerAnswer.handler()(modal))
                return true;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return false;
            boxes << box->windowTitle();
            box->button(QMessageBox::Ok)->click();
            return true;
        });
        RunOptions options{ScreenSize{1024, 768}};
        bool asked = false;
        // A window factory that returns an empty pointer, so opening the window fails. The run
        // must then show exactly one box titled "Tarvenix" and still exit with 0.
        options.openWindow = [&](const ParameterSet&, const PlotGeometry&, ScreenSize,
                                 const FontDescription&) {
            asked = true;
            return std::unique_ptr<MainWindow>();
        };
        QCOMPARE(runProgram(*qApp, options), 0);
        QVERIFY(disclaimerAnswer.seen);
        QVERIFY(asked);
        QCOMPARE(boxes, QStringList({"Tarvenix"}));
        // The settings document is closed all the same: the defaults reach the disk.
        QCOMPARE(iniLines().size(), qsizetype(19));
    }

    // Start-up creates the file silently; the write of the defaults at the end fails, is
    // told before the program ends, and leaves the file as it was.
    void aFailedWriteAtShutdownIsToldBeforeTheEnd() {
        TemporaryWorkingDirectory dir;
        DisclaimerAnswer disclaimerAnswer;
        QStringList boxes;
        ModalWatchdog watchdog([&](QWidget* modal) {
            if (disclaimerAnswer.handler()(modal))
                return true;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return false;
            boxes << box->windowTitle() + '\n' + box->text();
            box->button(QMessageBox::Ok)->click();
            return true;
        });
        testing::FaultyFiles files;
        // Every write through this file layer fails with no space left. Start-up's creation of the
        // empty file still happens, as the final iniSize of 0 shows.
        files.failEvery(testing::FaultyFiles::Call::write, FileError::noSpace);
        RunOptions options{ScreenSize{1024, 768}};
        options.files = &files;
        bool boxBeforeClose = false;
        WhenWindowShows whenShown([&](AppWindow& window) {
            // True only if a box other than the disclaimer came before the window showed. The
            // failure box must come after the close, when the document is written.
            boxBeforeClose = !boxes.isEmpty();
            window.close();
        });

        QCOMPARE(runProgram(*qApp, options), 0);
        QVERIFY(disclaimerAnswer.seen);
        QVERIFY(!boxBeforeClose);
        // The second "Hinweis" box. The disclaimer handler has already set seen, so this box falls
        // through to the recorder, which joins its title and text with a newline.
        QCOMPARE(boxes, QStringList({"Hinweis\nDie Parameter konnten nicht in Tarvenix.ini "
                                     "gespeichert werden. Auf dem Datenträger ist kein Platz "
                                     "mehr frei."}));
        QCOMPARE(iniSize(), qint64(0));
    }

    void closingDuringAJobEndsTheProgramAtOnce() {
        TemporaryWorkingDirectory dir;
        WarningRecorder warnings;
        DisclaimerAnswer disclaimerAnswer;
        ModalWatchdog watchdog(disclaimerAnswer.handler());
        QElapsedTimer sinceClose;
        bool jobWasRunning = false;
        QTimer closer;
        WhenWindowShows whenShown([&](AppWindow& window) {
            QLineEdit* winkel = window.findChild<QLineEdit*>("winkelField");
            QPushButton* visier = window.findChild<QPushButton*>("visierButton");
            visier->click();
            // Close once the job has shown a few steps of its first search.
            QObject::connect(&closer, &QTimer::timeout, [&, winkel, visier] {
                // While the field still shows the default 6.50, the job has shown no step yet; the
                // check repeats on the next 5 ms tick.
                if (winkel->text() == "6.50")
                    return;
                closer.stop();
                // The Visier button stays disabled while a job runs, so its state tells whether
                // the close came during the job.
                jobWasRunning = !visier->isEnabled();
                sinceClose.start();
                window.close();
            });
            closer.start(5);
        });

        const int exitCode = runProgram(*qApp, {ScreenSize{1024, 768}});
        // Time from the close to runProgram's return, which must stay under a second although a
        // job was running.
        const qint64 closeToExit = sinceClose.elapsed();
        qInfo("close during a job to the end of the run: %lld ms", closeToExit);

        QCOMPARE(exitCode, 0);
        QVERIFY(jobWasRunning);
        QVERIFY(closeToExit < 1000);
        // 19 elements, as on a normal close: the defaults reached the disk.
        QCOMPARE(iniLines().size(), qsizetype(19));  // the settings document was closed
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
        QVERIFY(watchdog.unexpected().isEmpty());
    }
};

TARVENIX_GUI_TEST_MAIN(ProgramTest)
#include "program_test.moc"
