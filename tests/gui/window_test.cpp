// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout and scaling, controls and their names, the read-back of the
// parameter fields, "Speichern" and its notice when the file is not written, "Dichte
// berechnen", the plot after "Berechnen", and bad input.
#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <clocale>
#include <cmath>
#include <limits>

#include "app/logic/controltable.h"
#include "flight/formulas.h"
#include "guitestsupport.h"
#include "platform/numbertext.h"
#include "tests/settings/faultyfiles.h"

using namespace tarvenix;
using testing::WindowUnderTest;

namespace {

// Whole metres above and below height 0 that the plot shows, as the layout of the grid
// defines them: T = floor(highest) + 1, B = the greater of 2 and floor(|lowest|).
struct Range {
    // Whole metres above height 0. At least 1, since the highest height starts at 0 and floor(0) +
    // 1 = 1.
    int top;
    // Whole metres below height 0, never less than 2.
    int bottom;
};

// Scans every point once. Starting the highest at 0 means a flight that never rises still gets T =
// 1. Example: highest 2.4 and lowest -1.7 give T = floor(2.4) + 1 = 3 and B = max(2, floor(1.7)) =
// 2, which are the values berechnenDrawsTheDefaultFlight expects.
Range shownRange(const TrajectoryList& list) {
    float highest = 0.0f;
    // The start of 100 is only kept when no point lies below 100 m, as on an empty list, where B
    // would then be 100.
    float lowest = 100.0f;
    list.forEach([&](const TrajectoryPoint& p) {
        highest = std::max(highest, static_cast<float>(p.y));
        lowest = std::min(lowest, static_cast<float>(p.y));
    });
    const int top = static_cast<int>(std::floor(highest)) + 1;
    // The absolute value is taken before floor, so -3.2 gives 3 rather than floor(-3.2) = -4.
    const int bottom = std::max(2, static_cast<int>(std::floor(std::fabs(lowest))));
    return {top, bottom};
}

// Uses the same start value and minimum as shownRange, so depthBelowZeroInWholeMetres can check
// which side of -3 m the flight ends on before it checks B.
float lowestHeight(const TrajectoryList& list) {
    float lowest = 100.0f;
    list.forEach([&](const TrajectoryPoint& p) { lowest = std::min(lowest, float(p.y)); });
    return lowest;
}

// qRgb sets alpha to 255, so only a fully opaque black pixel matches.
bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}
bool isWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// Visits every pixel through QImage::pixel, so a 1014 x 200 plot costs about 200000 calls per
// count.
int countPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// The canvas description holds one statistic per line. The tests index the result by line, from 0
// for VØ to 7 for Flugbahnweg.
QStringList descriptionLines(const MainWindow& w) {
    return w.plotCanvas->accessibleDescription().split('\n');
}

}  // namespace

// Each slot builds its own WindowUnderTest, so no window state carries from one slot to the next.
// Only the watchdog and its handler persist across slots.
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // One watchdog serves every slot. It hands each modal widget to expectedBox_, and while that
    // handler is empty it accepts none, so any dialog counts as unexpected.
    void initTestCase() {
        watchdog_ = std::make_unique<testing::ModalWatchdog>(
            [this](QWidget* modal) { return expectedBox_ && expectedBox_(modal); });
    }
    // A box nobody expected only fails the run here, at the end, rather than in the slot that
    // raised it.
    void cleanupTestCase() { QVERIFY2(watchdog_->unexpected().isEmpty(), "no modal dialog"); }

    // A usable 1024 x 768 screen gives scale 1 and a client area 180 rows shorter: 1024 x 588.
    void layoutAtTheDesignScreen() {
        WindowUnderTest t({1024, 768});
        QVERIFY(t.window);
        AppWindow& window = t.window->window();
        QCOMPARE(window.windowTitle(), QString("Tarvenix"));
        QCOMPARE(window.size(), QSize(1024, 588));
        QCOMPARE(window.pos(), QPoint(0, 0));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMaximized() && !window.isMinimized());

        const auto& controls = t.window->controls();
        const auto& table = controlTable();
        // The count must match the control table exactly, because the loop below indexes table[i]
        // for every control.
        QCOMPARE(controls.size(), std::size_t{86});
        // At scale 1 every control lies at (x, 200 + dy), w wide and 20 high.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlRow& row = table[i];
            // The canvas row has its own fixed geometry. Every other row is placed below the
            // 200-pixel canvas.
            const QRect expected = row.kind == ControlKind::canvas
                                       ? QRect(5, 15, 1014, 200)
                                       : QRect(row.x, 200 + row.dy, row.w, 20);
            QCOMPARE(controls[i]->geometry(), expected);
        }
        // The dy of 340 puts the lowest row at 200 + 340 = 540.
        QCOMPARE(t.window->speichernButton->geometry(), QRect(15, 540, 80, 20));
        QCOMPARE(t.window->plotCanvas->geometry(), QRect(5, 15, 1014, 200));
    }

    void controlsAreDirectChildrenInTableOrder() {
        WindowUnderTest t;
        QList<QWidget*> children;
        for (QObject* child : t.window->window().children()) {
            if (auto* w = qobject_cast<QWidget*>(child))
                children.append(w);
        }
        const auto& controls = t.window->controls();
        // Exactly 86 widget children, so the window holds no widget beyond its controls.
        QCOMPARE(children.size(), qsizetype(86));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QCOMPARE(children[qsizetype(i)], controls[i]);
            QCOMPARE(controls[i]->objectName().toStdString(), std::string(controlTable()[i].name));
        }
        // Tab moves the focus through the fields and buttons in creation order.
        QWidget* next = t.window->cwField->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, static_cast<QWidget*>(t.window->rhoField));
    }

    void tiesGoToTheEvenPixel() {
        // A usable width of 1280 gives scaleX 1.25, and x.5 products go to the even pixel.
        WindowUnderTest t({1280, 768});
        const MainWindow& w = *t.window;
        // 5 x 1.25 = 6.25 rounds to 6, and 1014 x 1.25 = 1267.5 is a tie that goes to the even
        // 1268.
        QCOMPARE(w.plotCanvas->geometry(), QRect(6, 15, 1268, 200));  // 6.25 and 1267.5
        QCOMPARE(w.distanz1Field->x(), 662);                          // 530 x 1.25 = 662.5
        // 725 is not a tie and lands unchanged.
        QCOMPARE(w.sight1Field->x(), 725);
        QCOMPARE(w.distanz1Field->width(), 50);
        // The unit labels of the density group at design x 790: 987.5.
        int unitLabels = 0;
        for (std::size_t i = 0; i < controlTable().size(); ++i) {
            if (controlTable()[i].x == 790) {
                // 987.5 is a tie, and the even neighbour is 988.
                QCOMPARE(w.controls()[i]->x(), 988);
                ++unitLabels;
            }
        }
        // Four controls sit at design x 790. Fewer would mean the loop proved nothing about them.
        QCOMPARE(unitLabels, 4);
        // A usable height of 768: every top edge stays at 200 + dy.
        QCOMPARE(w.speichernButton->geometry(), QRect(19, 540, 100, 20));  // 18.75, 100
        QCOMPARE(t.window->window().size(), QSize(1280, 588));

        // A usable height of 1137 gives scaleY 1.5 exactly: the canvas is 300 high and odd
        // offsets land on x.5, which goes to the even pixel. Only the offset is scaled.
        WindowUnderTest tall({1024, 1137});
        // Only the vertical scale changes here. Horizontal positions stay at scale 1, as the
        // canvas x of 5 and width of 1014 show.
        const MainWindow& v = *tall.window;
        // 15 x 1.5 = 22.5 goes to the even 22, and 200 x 1.5 = 300.
        QCOMPARE(v.plotCanvas->geometry(), QRect(5, 22, 1014, 300));    // 22.5
        // A top edge is the scaled canvas height plus the scaled offset. 52.5 goes to 52 and the
        // 20-pixel height becomes 30.
        QCOMPARE(v.controls()[1]->geometry(), QRect(15, 352, 60, 30));  // 300 + 52.5
        QCOMPARE(v.rhoField->y(), 442);                                 // 300 + 142.5
        // 217.5 goes to the even 218, so 300 + 218 = 518.
        QCOMPARE(v.massField->y(), 518);                                // 300 + 217.5
        QCOMPARE(v.speichernButton->y(), 810);                          // 300 + 510
    }

    // Every control lies wholly inside the client area, whatever the screen: the lowest row
    // of buttons must stay reachable, since the window cannot be resized.
    void everyControlInsideTheClientArea_data() {
        // Each row is a usable screen size. The client height expected below is that height less
        // 180.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1024 x 768") << 1024 << 768;
        QTest::newRow("1280 x 1024") << 1280 << 1024;
        QTest::newRow("1920 x 1080") << 1920 << 1080;
        QTest::newRow("1920 x 1200") << 1920 << 1200;
        QTest::newRow("2560 x 1440") << 2560 << 1440;
        QTest::newRow("3840 x 2160") << 3840 << 2160;
        // The smallest usable height the layout is meant for: scaleY 0.85.
        QTest::newRow("900 x 660") << 900 << 660;
    }
    // Checks both the fixed size the window manager is told and that every control's rectangle
    // lies inside it.
    void everyControlInsideTheClientArea() {
        QFETCH(int, width);
        QFETCH(int, height);
        WindowUnderTest t({width, height});
        QVERIFY(t.window);
        const QSize client(width, height - 180);
        QCOMPARE(t.window->window().size(), client);
        // The window keeps its size: the hints it gives the window manager allow no other.
        const QWindow* handle = t.window->window().windowHandle();
        QVERIFY(handle);
        QCOMPARE(handle->minimumSize(), client);
        QCOMPARE(handle->maximumSize(), client);
        // The client rectangle starts at the origin, since control geometries are relative to the
        // window.
        const QRect area(QPoint(0, 0), client);
        int lowest = 0;
        const auto& controls = t.window->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect rect = controls[i]->geometry();
            QVERIFY2(area.contains(rect), qPrintable(QString("control %1").arg(i + 1)));
            // QRect::bottom is top + height - 1, so adding 1 gives the first row below the
            // control.
            lowest = std::max(lowest, rect.bottom() + 1);
        }
        // "Speichern" is the lowest row: canvas height plus 340 scaled units.
        const QRect speichern = t.window->speichernButton->geometry();
        // No control may reach lower than the Speichern button, since its row is the lowest one.
        QCOMPARE(lowest, speichern.bottom() + 1);
        // Logs the figures for every screen size, so a layout change can be compared by reading
        // the test output.
        qInfo("usable %d x %d: client %d x %d, controls down to row %d", width, height,
              client.width(), client.height(), lowest);
    }

    void initialTextsNamesAndTips() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // Texts after start-up with default parameters. Both sight fields start empty.
        const QList<std::pair<TextField*, QString>> fields = {
            {w.cwField, "3.05"},         {w.rhoField, "1.20"},
            {w.diameterField, "6.50"},   {w.massField, "18.50"},
            {w.v0Field, "65.00"},        {w.gField, "9.8067"},
            {w.winkelField, "6.50"},     {w.distanceField, "90"},
            {w.hoeheZielField, "-0.20"}, {w.abstandAugeVisierField, "1000"},
            {w.distanz1Field, "30"},     {w.sight1Field, ""},
            {w.distanz2Field, "50"},     {w.sight2Field, ""},
            {w.pressureField, "1015"},   {w.temperatureField, "20"},
            {w.altitudeField, "0"},
        };
        for (const auto& [field, text] : fields)
            QCOMPARE(field->text(), text);
        QCOMPARE(w.angleLabels[0]->text(), QString("---"));
        QCOMPARE(w.sightLabels[7]->text(), QString("mm"));
        QCOMPARE(w.differenzLabel->text(), QString("000"));
        QCOMPARE(w.densityLabel->text(), QString("0"));
        QCOMPARE(w.abbrechenButton->text(), QString("Abbrechen"));

        // The names a screen reader announces, including the canvas's name, Flugbahn.
        const QList<std::pair<QWidget*, QString>> names = {
            {w.cwField, "cW Wert"},          {w.rhoField, "Luftdichte"},
            {w.diameterField, "Pfeil Ø mm"}, {w.massField, "Pfeil Gewicht"},
            {w.v0Field, "Geschwindigkeit"},  {w.gField, "Erdbeschleunigung"},
            {w.winkelField, "Winkel"},       {w.distanceField, "Entfernung"},
            {w.hoeheZielField, "Höhe Ziel"}, {w.abstandAugeVisierField, "Abstand Auge Visier"},
            {w.distanz1Field, "Distanz 1"},  {w.sight1Field, "Visiereinstellung 1"},
            {w.distanz2Field, "Distanz 2"},  {w.sight2Field, "Visiereinstellung 2"},
            {w.pressureField, "Luftdruck"},  {w.temperatureField, "Temperatur"},
            {w.altitudeField, "Höhe"},       {w.plotCanvas, "Flugbahn"},
        };
        for (const auto& [control, name] : names)
            QCOMPARE(control->accessibleName(), name);

        QCOMPARE(w.abstandAugeVisierField->toolTip(),
                 QString("Entfernung Auge - Visierkorn in mm"));
        QCOMPARE(w.distanz2Field->toolTip(), QString("Gültige Werte 18, 25, 30, 50, 70, und 90 m"));
        QCOMPARE(w.sight1Field->toolTip(),
                 QString("Visiereinstellung in mm bei der entsprechenden Enfernung"));
        QCOMPARE(w.pressureField->toolTip(), QString("Luftdruck auf Meereshöhe"));
        QCOMPARE(w.v0Button->toolTip(), QString("Wenn alle anderen Parameter bekannt sind können "
                                                "sie die Anfangsgeschwindigkeit berechnen."));
        QCOMPARE(
            w.cwButton->toolTip(),
            QString("Wenn alle anderen Parameter bekannt sind können sie den cW Wert berechnen."));
        QVERIFY(w.berechnenButton->toolTip().isEmpty());

        // Every one of the 17 fields above is checked below, so each field not listed here must
        // not be digits-only.
        const QList<TextField*> digitsOnly = {
            w.distanceField, w.abstandAugeVisierField, w.distanz1Field,
            w.sight1Field,   w.distanz2Field,          w.sight2Field,
            w.pressureField, w.temperatureField,       w.altitudeField};
        for (const auto& [field, text] : fields) {
            QCOMPARE(field->digitsOnly(), digitsOnly.contains(field));
        }

        // Every control has the control font: Arial 10 pt bold.
        for (QWidget* control : w.controls()) {
            // The canvas shows a picture and has no control font to check.
            if (control == w.plotCanvas)
                continue;
            // 10 pt at 96 dpi is 13.33 pixels, which rounds to 13.
            QCOMPARE(control->font().pixelSize(), 13);
            QCOMPARE(control->font().weight(), QFont::Bold);
            QCOMPARE(control->font().family(), QString("Arial"));
        }
    }

    void numbersUseAPointUnderAGermanLocale() {
        // Both the Qt default locale and the C library locale are switched, so number formatting
        // through either path is covered.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The setlocale result is copied into a std::string, because the pointer it returns may be
        // overwritten by the next setlocale call.
        const std::string previousC = std::setlocale(LC_ALL, nullptr);
        // Needs a de_DE.UTF-8 locale installed on the system, or this check fails.
        QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr);
        {
            WindowUnderTest t;
            const MainWindow& w = *t.window;
            QCOMPARE(w.cwField->text(), QString("3.05"));
            QCOMPARE(w.gField->text(), QString("9.8067"));
            w.dichteButton->click();
            // The default 1015 hPa, 20 degrees and altitude 0 give a density that displays as
            // 1.21, with a point despite the German locale.
            QCOMPARE(w.densityLabel->text(), QString("1.21"));
            w.berechnenButton->click();
            // The field is read in single precision, so CW holds 3.05 rounded to float and then
            // widened.
            QCOMPARE(t.state.params.CW, double(3.05f));
            // 65 m/s x 3.6 = 234 km/h, both printed with a point.
            QCOMPARE(descriptionLines(w).at(1), QString("Vmax 65.00 m/sek. (234.00 km/h)"));
        }
        std::setlocale(LC_ALL, previousC.c_str());
        QLocale::setDefault(previous);
    }

    // Each field lands in its parameter; the conversions themselves are tested without a
    // window, beside the read-back.
    void readBack_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // The value read back, in the parameter's own unit.
        QTest::addColumn<double>("expected");
        QTest::newRow("comma in cW") << "cwField"
                                     << "1,5" << 1.5;
        QTest::newRow("comma in V0") << "v0Field"
                                     << "70,5" << 70.5;
        // 1.20 parsed as a float and widened to double.
        QTest::newRow("unedited rho") << "rhoField"
                                      << "1.20" << 1.2000000476837158;
        QTest::newRow("unedited G") << "gField"
                                    << "9.8067" << 9.806699752807617;
        // 6.50 mm of diameter halves and scales to a radius of 0.00325 m.
        QTest::newRow("diameter to radius") << "diameterField"
                                            << "6.50" << 0.00325;
        // 18.50 g becomes 0.0185 kg.
        QTest::newRow("mass to kg") << "massField"
                                    << "18.50" << 0.0185;
        QTest::newRow("angle with comma") << "winkelField"
                                          << "7,25" << 7.25;
        QTest::newRow("target height") << "hoeheZielField"
                                       << "-0,2" << double(-0.2f);
        // A leading "$" reads the integer as hexadecimal, so ff gives 255.
        QTest::newRow("distance in hex") << "distanceField"
                                         << "$ff" << 255.0;
    }
    void readBack() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(double, expected);
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // Fields are found by object name, which is why the data column holds names such as
        // "cwField".
        auto* edit = t.window->window().findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText(text);
        // Berechnen is what reads the fields into the parameters. Setting the text alone changes
        // nothing in t.state.
        w.berechnenButton->click();
        const ParameterSet& p = t.state.params;
        const std::map<QString, double> read = {{"cwField", p.CW},
                                                {"rhoField", p.RHO},
                                                {"diameterField", p.R},
                                                {"massField", p.M},
                                                {"v0Field", double(p.V0)},
                                                {"gField", p.G},
                                                {"winkelField", p.Winkel},
                                                {"distanceField", double(p.Distance)},
                                                {"hoeheZielField", p.HoeheZiel}};
        // at() also catches a data row whose field is missing from this map, instead of inserting
        // a default value.
        QCOMPARE(read.at(field), expected);
    }

    void onlySpeichernReadsTheEyeToSightDistance() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.abstandAugeVisierField->setText("850");
        w.cwField->setText("2,5");
        w.v0Field->setText("70,5");
        w.berechnenButton->click();
        // Berechnen leaves this parameter at its default of 1000, while the CW it did read is
        // already 2.5.
        QCOMPARE(t.state.params.AbstandAugeVisier, 1000);
        QCOMPARE(t.state.params.CW, 2.5);
        w.speichernButton->click();
        QCOMPARE(t.state.params.AbstandAugeVisier, 850);
        QFile file(t.workingDirectory.filePath("Tarvenix.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The file uses CRLF line ends. CW is written short, while V0 is written with six
        // decimals.
        QVERIFY(saved.contains("\r\nCW = 2.5\r\n"));
        QVERIFY(saved.contains("\r\nV0 = 70.500000\r\n"));
        QVERIFY(saved.contains("\r\nAbstand Auge Visier = 850\r\n"));
    }

    void speichernTellsWhenTheFileIsNotWritten_data() {
        // True: a second settings document holds the file. False: every write fails with no free
        // space.
        QTest::addColumn<bool>("heldByAnotherWindow");
        QTest::addColumn<QString>("text");
        const QString notSaved("Die Parameter konnten nicht in Tarvenix.ini gespeichert werden. ");
        QTest::newRow("held by another window")
            << true << notSaved + "Ein anderes Tarvenix-Fenster verwendet die Datei.";
        QTest::newRow("write fails, disk full")
            << false << notSaved + "Auf dem Datenträger ist kein Platz mehr frei.";
    }

    // The file stays as it was, a modal "Hinweis" box says why, and once the file can be
    // written again saving is silent.
    void speichernTellsWhenTheFileIsNotWritten() {
        QFETCH(bool, heldByAnotherWindow);
        QFETCH(QString, text);
        // FaultyFiles is passed to the window, so its file calls can be made to fail on demand.
        testing::FaultyFiles files;
        WindowUnderTest t({1024, 768}, files);
        const MainWindow& w = *t.window;
        QStringList boxes;
        // Records each box as its title and text on two lines, then closes it with OK so the click
        // that opened it can return.
        expectedBox_ = [&boxes](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return false;
            boxes << box->windowTitle() + '\n' + box->text();
            box->button(QMessageBox::Ok)->click();
            return true;
        };
        // The guard clears the handler even when a check returns early, so later slots again treat
        // any box as unexpected.
        const auto noMoreBoxes = qScopeGuard([this] { expectedBox_ = nullptr; });
        QFile file(t.workingDirectory.filePath("Tarvenix.ini"));
        // Reopens the file on every call, so each call sees what is on disk at that moment.
        const auto fileBytes = [&file] {
            file.open(QIODevice::ReadOnly);
            QByteArray bytes = file.readAll();
            file.close();
            return bytes;
        };

        w.speichernButton->click();  // writes the file created at start-up
        QCOMPARE(boxes, QStringList());
        const QByteArray saved = fileBytes();
        // The default CW, held as float-rounded 3.05, is written with more digits than its field
        // shows.
        QVERIFY(saved.contains("\r\nCW = 3.04999"));

        SettingsDocument otherWindow;
        if (heldByAnotherWindow) {
            // The open only proves something when it gets write access, which is why readOnly must
            // be false.
            QVERIFY(otherWindow.open("Tarvenix.ini"));
            QVERIFY(!otherWindow.readOnly());
        } else {
            files.failEvery(testing::FaultyFiles::Call::write, FileError::noSpace);
        }
        w.cwField->setText("2,5");
        w.speichernButton->click();
        // Exactly one box is shown, titled Hinweis, with the reason for this data row.
        QCOMPARE(boxes, QStringList({"Hinweis\n" + text}));
        // A failed save leaves the file byte for byte as the first save wrote it.
        QCOMPARE(fileBytes(), saved);

        // Both blockers are lifted. The third click must then save without another box, so the
        // count stays at 1.
        otherWindow.close();
        files.stopFailing();
        w.speichernButton->click();
        QCOMPARE(boxes.size(), qsizetype(1));
        QVERIFY(fileBytes().contains("\r\nCW = 2.5\r\n"));
    }

    void dichteShowsTheDensityAndLeavesRho() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.dichteButton->click();
        // Dichte writes the density both into its label and into the rho field.
        QCOMPARE(w.densityLabel->text(), QString("1.21"));
        QCOMPARE(w.rhoField->text(), QString("1.21"));
        // The parameter still holds the default until the next read-back.
        QCOMPARE(t.state.params.RHO, 1.2);
        // A pasted comma in the temperature is a decimal point: 20.5 degrees, not 20.
        w.temperatureField->setText("20,5");
        w.dichteButton->click();
        QCOMPARE(w.densityLabel->text(), QString("1.20"));
        // In the pressure, a whole number, the point ends the number.
        w.pressureField->setText("10.5");
        w.dichteButton->click();
        QCOMPARE(w.densityLabel->text(),
                 QString::fromStdString(formatDecimals(float(airDensity(20.5f, 10, 0)), 2)));
        // The next read-back takes the shown value.
        w.berechnenButton->click();
        // After Berechnen, RHO is the rho field's text parsed as a float and widened.
        QCOMPARE(t.state.params.RHO, double(parseFloat(w.rhoField->text().toStdString())));
    }

    void berechnenDrawsTheDefaultFlight() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // The first drawing of a run loads the fonts' glyphs; the next ones are the usual case.
        for (const char* which : {"first", "second", "third", "fourth"}) {
            QElapsedTimer clock;
            clock.start();
            w.berechnenButton->click();
            // repaint paints at once, so the clock covers the drawing too and not just the click.
            w.plotCanvas->repaint();
            qInfo("Berechnen, click to repainted canvas, %s time: %.2f ms", which,
                  clock.nsecsElapsed() / 1e6);
        }

        const QImage picture = w.plotCanvas->picture();
        // The picture has exactly the canvas's 1014 x 200 pixels.
        QCOMPARE(picture.size(), QSize(1014, 200));
        // Highest point between 2 and 3 m, lowest between -2 and 0 m: T = 3, B = 2.
        const Range range = shownRange(t.state.trajectory);
        QCOMPARE(range.top, 3);
        QCOMPARE(range.bottom, 2);
        // Grid rows at i x 200 / 5. A grid line runs from (1, y) to (W, y + 1): row y on
        // the left half, y + 1 on the right. Column 300 is clear of texts, ticks and dots.
        for (int row : {40, 80, 120, 160}) {
            // With T = 3 and B = 2 there are 5 metres in 200 rows, so one grid line every 40 rows,
            // and height 0 falls at row 3 x 40 = 120.
            QVERIFY(isBlack(picture, 300, row));
            QVERIFY(isWhite(picture, 300, row + 1));
            QVERIFY(isBlack(picture, 1010, row + 1));
            QVERIFY(isWhite(picture, 1010, row));
            QVERIFY(isWhite(picture, 300, row - 1));
        }
        QVERIFY(isWhite(picture, 0, 80));  // the lines start at column 1
        // Labelled ticks every 10 m reach 10 rows below height 0 (row 120), metre ticks 5.
        const double sx = 1014.0 / 90;
        for (int m = 10; m < 90; m += 10) {
            const int column = int(std::nearbyint(sx * m));
            // Row 129 = 120 + 9 is the last row of a labelled tick.
            QVERIFY(isBlack(picture, column, 129));
        }
        const int metre = int(std::nearbyint(sx * 1));
        // 1 m gives column 11. A metre tick covers rows 120 to 124, so row 127 stays white.
        QVERIFY(isBlack(picture, metre, 124));
        QVERIFY(isWhite(picture, metre, 127));
        // The flight as red dots, the highest point as a green one.
        QVERIFY(countPixels(picture, qRgb(255, 0, 0)) > 1000);
        QVERIFY(countPixels(picture, qRgb(0, 255, 0)) > 0);
        // What is drawn is what the window shows.
        const QImage shown = w.plotCanvas->grab().toImage();
        // grab() includes the sunken frame, so picture coordinates are offset by the contents
        // rectangle.
        const QPoint origin = w.plotCanvas->contentsRect().topLeft();
        QCOMPARE(shown.pixel(origin + QPoint(5, 40)), picture.pixel(5, 40));
        QCOMPARE(shown.pixel(origin + QPoint(500, 100)), picture.pixel(500, 100));

        const QStringList lines = descriptionLines(w);
        QCOMPARE(lines.size(), qsizetype(8));
        const QStringList starts = {"VØ ",   "Vmax ", "Vmin ",          "T ",
                                    "Ymax ", "Ymin ", "Anzahl Punkte ", "Flugbahnweg "};
        for (qsizetype i = 0; i < 8; ++i)
            QVERIFY(lines[i].startsWith(starts[i]));
        QCOMPARE(lines[1], QString("Vmax 65.00 m/sek. (234.00 km/h)"));
        // The count shown is one less than the number of entries in the trajectory list.
        QCOMPARE(lines[6], QString("Anzahl Punkte %1").arg(t.state.trajectory.size() - 1));
        QVERIFY(lines[0].endsWith(" km/h)") && lines[3].endsWith(" s"));
    }

    void ticksAtDistance25() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.distanceField->setText("25");
        w.berechnenButton->click();
        const QImage picture = w.plotCanvas->picture();
        const Range range = shownRange(t.state.trajectory);
        // The zero row is T of the T + B metres in 200 rows. With T = 3 and B = 2 it is 120, as in
        // berechnenDrawsTheDefaultFlight.
        const int zeroRow = int(std::nearbyint(200.0 / (range.top + range.bottom) * range.top));
        // About 40.56 pixels per metre. Example: 10 m gives 405.6, which rounds to column 406.
        const double sx = 1014.0 / 25;
        // Labelled ticks at 0, 10 and 20 m only; metre ticks from 1 to 24.
        // Below height 0 the flight leaves the ticks uncovered.
        for (int m : {10, 20})
            QVERIFY(isBlack(picture, int(std::nearbyint(sx * m)), zeroRow + 8));
        // zeroRow + 4 lies inside a 5-row metre tick, and zeroRow + 8 lies below it. The white
        // column + 1 shows that a tick is one pixel wide.
        for (int m : {1, 5, 15, 24}) {
            const int column = int(std::nearbyint(sx * m));
            QVERIFY(isWhite(picture, column, zeroRow + 8));
            QVERIFY(isBlack(picture, column, zeroRow + 4));
            QVERIFY(isWhite(picture, column + 1, zeroRow + 4));
        }
    }

    void noGreenDotWithoutARise() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // At angle 0 the flight never rises, so the highest height stays at its start of 0, T = 1,
        // and no green dot is drawn.
        w.winkelField->setText("0");
        w.berechnenButton->click();
        const QImage picture = w.plotCanvas->picture();
        QCOMPARE(countPixels(picture, qRgb(0, 255, 0)), 0);
        QVERIFY(countPixels(picture, qRgb(255, 0, 0)) > 0);
        QCOMPARE(shownRange(t.state.trajectory).top, 1);
    }

    void depthBelowZeroInWholeMetres_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("bottom");
        QTest::newRow("lowest above -3 m: B = 2") << "40" << 2;
        // Over 50 m the flight drops below -3 m, so floor(|lowest|) = 3 exceeds the minimum of 2.
        QTest::newRow("lowest below -3 m: B = 3") << "50" << 3;
    }
    void depthBelowZeroInWholeMetres() {
        QFETCH(QString, distance);
        QFETCH(int, bottom);
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.winkelField->setText("0");
        w.distanceField->setText(distance);
        w.berechnenButton->click();
        const float lowest = lowestHeight(t.state.trajectory);
        if (bottom == 2)
            QVERIFY(lowest > -3.0f && lowest < -2.0f);
        // Exactly -3 is allowed, since floor(3) = 3 still gives B = 3.
        if (bottom == 3)
            QVERIFY(lowest > -4.0f && lowest <= -3.0f);
        // T = 1: grid lines every 200 / (1 + B) rows.
        const QImage picture = w.plotCanvas->picture();
        for (int i = 1; i <= bottom; ++i) {
            // B = 2 gives rows 67 and 133. B = 3 gives rows 50, 100 and 150.
            const int row = int(std::nearbyint(i * 200.0 / (1 + bottom)));
            QVERIFY2(isBlack(picture, 300, row), qPrintable(QString::number(row)));
            QVERIFY(isWhite(picture, 300, row - 1));
        }
        // Half a metre below the top: row 33 for B = 2 and row 25 for B = 3. No grid line may fall
        // there.
        const int between = int(std::nearbyint(0.5 * 200.0 / (1 + bottom)));
        QVERIFY(isWhite(picture, 300, between));
    }

    void oneSinglePointAtDistanceZero() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        // At distance 0 nothing is integrated. The statistics show their zero-point values, and no
        // red dot is drawn.
        w.distanceField->setText("0");
        w.berechnenButton->click();
        const QStringList lines = descriptionLines(w);
        QCOMPARE(lines[2], QString("Vmin 1000.00 m/sek. (3600.00 km/h)"));
        QCOMPARE(lines[4], QString("Ymax 0.00 m (0.00 m)"));
        QCOMPARE(lines[5], QString("Ymin 0.00 m (0.00 m)"));
        QCOMPARE(lines[6], QString("Anzahl Punkte 0"));
        // Background, grid and texts; no dots.
        const QImage picture = w.plotCanvas->picture();
        QCOMPARE(countPixels(picture, qRgb(255, 0, 0)), 0);
        // T = 1, B = 2: grid lines at rows 67 and 133.
        QVERIFY(isBlack(picture, 300, 67));
        QVERIFY(isBlack(picture, 300, 133));
    }

    void abbrechenOnlyRaisesTheFlag() {
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        w.cwField->setText("1");
        // The button reads no field, which is why CW keeps its default despite the text "1".
        w.abbrechenButton->click();
        // Cancelling only raises the flag, so Berechnen stays enabled.
        QCOMPARE(t.state.cancelFlag.load(), 1);
        QCOMPARE(t.state.params.CW, 3.05);
        QVERIFY(w.berechnenButton->isEnabled());
    }

    void badInputNeverBreaksTheWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("decimal");  // what a decimal field reads
        QTest::addColumn<int>("integer");     // what an integer field reads
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("empty") << "" << 0.0 << 0;
        QTest::newRow("letters") << "abc" << 0.0 << 0;
        QTest::newRow("minus") << "-" << 0.0 << 0;
        // The double overflows to infinity. The integer read yields 1.
        QTest::newRow("overflow") << "1e400" << inf << 1;
        QTest::newRow("negative overflow") << "-1e400" << -inf << -1;
        QTest::newRow("nan") << "nan" << nan << 0;
        QTest::newRow("infinity") << "+Infinity" << inf << 0;
        QTest::newRow("twenty digits") << "99999999999999999999" << double(1e20f) << 1661992959;
        QTest::newRow("hex") << "$ffffffff" << 0.0 << -1;
        // A leading "%" reads the integer as binary, so 1111 gives 15.
        QTest::newRow("binary") << "%1111" << 0.0 << 15;
        QTest::newRow("pasted decimal") << "12.5" << 12.5 << 12;
        QTest::newRow("pasted negative") << "-3" << -3.0 << -3;
        QTest::newRow("thousands of digits") << QString(5000, '7') << inf << 0;
    }
    void badInputNeverBreaksTheWindow() {
        QFETCH(QString, text);
        QFETCH(double, decimal);
        QFETCH(int, integer);
        WindowUnderTest t;
        const MainWindow& w = *t.window;
        const ParameterSet& p = t.state.params;
        // For texts over 100 characters, the integer reads are not compared and the distance is
        // not computed.
        const bool longText = text.size() > 100;
        // One field at a time, each with the buttons that read it.
        const QList<std::pair<TextField*, std::function<double()>>> decimals = {
            {w.cwField, [&] { return p.CW; }},
            {w.rhoField, [&] { return p.RHO; }},
            {w.diameterField, [&] { return p.R * 2000; }},
            {w.massField, [&] { return p.M * 1000; }},
            {w.gField, [&] { return p.G; }},
            {w.winkelField, [&] { return p.Winkel; }},
            {w.hoeheZielField, [&] { return p.HoeheZiel; }},
        };
        // Each field is set, read by Berechnen, then given back its old text, so the next field
        // starts from valid input.
        for (const auto& [field, value] : decimals) {
            const QString before = field->text();
            field->setText(text);
            w.berechnenButton->click();
            // Diameter and mass are converted back to mm and g, so one expected value fits every
            // field.
            const double read = value();
            if (std::isnan(decimal)) {
                QVERIFY(std::isnan(read));
            } else {
                // The exact-equality branch covers infinities, where the difference is NaN and no
                // tolerance holds.
                QVERIFY2(std::fabs(read - decimal) <= 1e-6 * std::fabs(decimal) || read == decimal,
                         qPrintable(field->objectName()));
            }
            field->setText(before);
        }
        // V0 has no unit conversion of its own; it stays single precision.
        w.v0Field->setText(text);
        w.berechnenButton->click();
        // V0 is compared as a float, unlike the other decimal parameters.
        QVERIFY(std::isnan(decimal) ? std::isnan(p.V0)
                                    : double(p.V0) == decimal || std::fabs(p.V0 - decimal) < 1e-6);
        w.v0Field->setText("65.00");

        if (!longText) {
            // A huge distance integrates until the trajectory list is full; still bounded.
            w.distanceField->setText(text);
            w.berechnenButton->click();
            // Distance and AbstandAugeVisier read the same integer for the same text.
            QCOMPARE(p.Distance, integer);
            w.distanceField->setText("90");
        }
        w.abstandAugeVisierField->setText(text);
        w.speichernButton->click();
        if (!longText)
            QCOMPARE(p.AbstandAugeVisier, integer);

        // The three density inputs must each still yield some density text, whatever they hold.
        for (TextField* field : {w.pressureField, w.temperatureField, w.altitudeField}) {
            const QString before = field->text();
            field->setText(text);
            w.dichteButton->click();
            QVERIFY(!w.densityLabel->text().isEmpty());
            field->setText(before);
        }
        // The window still works as before.
        w.berechnenButton->click();
        // With every field restored, a computation again gives all 8 description lines and the
        // default density.
        QCOMPARE(descriptionLines(w).size(), qsizetype(8));
        w.dichteButton->click();
        QCOMPARE(w.densityLabel->text(), QString("1.21"));
    }

  private:
    // Made once in initTestCase and checked once in cleanupTestCase.
    std::unique_ptr<testing::ModalWatchdog> watchdog_;
    testing::ModalWatchdog::Handler expectedBox_;  // boxes a test expects, none by default
};

TARVENIX_GUI_TEST_MAIN(WindowTest)
#include "window_test.moc"
