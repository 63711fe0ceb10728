// SPDX-License-Identifier: GPL-3.0-or-later
// loadSettings and saveSettings on "Tarvenix.ini" in a scratch working directory: the
// first-start file, round trips through foreign content, and the files that cannot be
// written, with the reason the save gives.
#include "app/settings/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "scratchdir.h"

namespace tarvenix {
namespace {

using testing::ScratchDirTest;

// Every expected file with the mark has it alone on the first line, followed by a CR LF before the
// first entry; this constant is that prefix.
const std::string bomLine = "\xEF\xBB\xBF\r\n";
// The two comment lines a first start puts into "[Parameter]" ahead of the values, already as
// UTF-8 bytes; the save tests expect them back byte for byte.
const std::string comments =
    "; CW  Widerstandsbeiwert, RHO Dichte des Mediums = kg/m\xC2\xB2   R  "
    "Querschnittsfl\xC3\xA4"
    "che in m\xC2\xB2  M Masse = kg\r\n"
    "; V0  m/s,  G = Erdbeschleuningung \r\n";
// Only a first start or an appended group writes the two keys in this order; an existing "version"
// key is rewritten where it stands instead, as the foreign-content test shows.
const std::string globalGroup = "[Global]\r\nApplicationName = Tarvenix\r\nVersion = 0.1 beta\r\n";

// The eleven parameter lines with the given texts for CW and V0, the rest the defaults.
std::string parameterLines(
    const std::string& cw = "3.04999999999999982236431605997495353221893310546875",
    const std::string& v0 = "65.000000") {
    // Doubles are written with every digit of their exact binary value, so the default 3.05
    // becomes the long text above. V0 and "Hoehe Ziel" are written with six fixed decimals as
    // single-precision values. Distance and "Abstand Auge Visier" are written as integers. Winkel
    // 6.5 is exact in binary, so its text stays short.
    return "CW = " + cw + "\r\n" +
           "RHO = 1.1999999999999999555910790149937383830547332763671875\r\n"
           "R = 0.0032499999999999998508137810659945898805744946002960205078125\r\n"
           "M = 0.0184999999999999990840660046842458541505038738250732421875\r\n"
           "V0 = " +
           v0 + "\r\n" +
           "G = 9.8066499999999994230392985627986490726470947265625\r\n"
           "dt = 0.000100000000000000004792173602385929598312941379845142364501953125\r\n"
           "Winkel = 6.5\r\n"
           "Distance = 90\r\n"
           "Hoehe Ziel = -0.200000\r\n"
           "Abstand Auge Visier = 1000\r\n";
}

// The whole byte image that closing after a first start must produce: the mark line, "[Global]",
// the "[Parameter]" header, the two comments and the eleven values, each line ended by CR LF.
const std::string firstStartFile =
    bomLine + globalGroup + "[Parameter]\r\n" + comments + parameterLines();

// Exact equality is intended: each long decimal text in parameterLines reads back to exactly these
// doubles, so a load of the written file passes the same checks.
void expectDefaults(const ParameterSet& p) {
    EXPECT_EQ(p.CW, 3.05);
    EXPECT_EQ(p.RHO, 1.2);
    EXPECT_EQ(p.R, 0.00325);
    EXPECT_EQ(p.M, 0.0185);
    EXPECT_EQ(p.V0, 65.0f);
    EXPECT_EQ(p.G, 9.80665);
    EXPECT_EQ(p.dt, 0.0001);
    EXPECT_EQ(p.Winkel, 6.5);
    EXPECT_EQ(p.Distance, 90);
    // HoeheZiel goes through single precision on loading, so its default is -0.2f widened to
    // double, not the double -0.2.
    EXPECT_EQ(p.HoeheZiel, -0.20000000298023224);
    EXPECT_EQ(p.AbstandAugeVisier, 1000);
}

using SettingsTest = ScratchDirTest;

// When no file exists, loadSettings creates an empty file and fills the defaults, but only close
// puts them on disk. The second load then reads that file, and closing again must give the same
// bytes.
TEST_F(SettingsTest, FirstStartCreatesAnEmptyFileAndWritesTheDefaultsOnClose) {
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    expectDefaults(params);
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(std::filesystem::file_size(file()), 0u);  // until the document is closed
    doc.close();
    EXPECT_EQ(fileBytes(), firstStartFile);

    // The next start reads back exactly what it wrote.
    ParameterSet again;
    // The same document object is loaded again after close; loadSettings reopens it.
    loadSettings(doc, again);
    expectDefaults(again);
    doc.close();
    EXPECT_EQ(fileBytes(), firstStartFile);
}

// saveSettings writes the current values into the document and closes it. Only the CW and V0 texts
// change: 2.5 is exact and stays short, and the single-precision 70.25 gets six decimals.
TEST_F(SettingsTest, SaveAfterFirstStartKeepsTheCommentsAndWritesCurrentValues) {
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    params.CW = 2.5;
    params.V0 = 70.25f;
    saveSettings(doc, params);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(fileBytes(), bomLine + globalGroup + "[Parameter]\r\n" + comments +
                               parameterLines("2.5", "70.250000"));
}

// An existing empty file is not a first start: the defaults are loaded, but nothing is modified,
// so close leaves it empty. The later save writes the groups and values without a mark, because an
// empty file chooses no mark, and without the first-start comments.
TEST_F(SettingsTest, FileLeftEmptyByAnAbortedFirstRunIsWrittenWithoutMarkOrComments) {
    setFileBytes("");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    expectDefaults(params);
    doc.close();
    EXPECT_EQ(std::filesystem::file_size(file()), 0u);  // untouched

    saveSettings(doc, params);
    EXPECT_EQ(fileBytes(), globalGroup + "[Parameter]\r\n" + parameterLines());
}

// The foreign groups, keys, comments and their order must survive. Names match ignoring the case
// of ASCII letters, and a header with leading blanks is still found.
TEST_F(SettingsTest, ForeignContentKeepsItsPlacesThroughASave) {
    setFileBytes(bomLine +
                 "; top comment\r\n"
                 "Orphan=1\r\n"
                 "\r\n"
                 "  [Fremd]\r\n"
                 "Foo =  bar  \r\n"
                 "[parameter]\r\n"
                 ";note\r\n"
                 "cw = 2.5\r\n"
                 "Winkel = 7.25\r\n"
                 "CW = 7\r\n"
                 "Extra = x\r\n"
                 "[Global]\r\n"
                 "CW = 9\r\n"
                 "version = 0.0 alpha\r\n");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    EXPECT_EQ(params.CW, 2.5);  // the first occurrence, not the one in "Global"
    EXPECT_EQ(params.Winkel, 7.25);
    EXPECT_EQ(params.RHO, 1.2);  // missing: the default
    // Reading alone, even where defaults fill missing keys, leaves the document unmodified.
    EXPECT_FALSE(doc.modified());

    params.CW = 2.75;
    saveSettings(doc, params);
    // After a save, leading blanks and blank lines are gone. Keys are written as "name = value",
    // and a value keeps its trailing blanks. "cw" is rewritten as "CW" in place, while the second
    // CW is kept untouched. Missing keys are appended at the group's end in parameter order, and
    // an existing Winkel keeps its place.
    const std::string expected =
        bomLine +
        "; top comment\r\n"
        "Orphan = 1\r\n"
        "[Fremd]\r\n"
        "Foo = bar  \r\n"
        "[parameter]\r\n"
        "; note\r\n"
        "CW = 2.75\r\n"
        "Winkel = 7.25\r\n"
        "CW = 7\r\n"
        "Extra = x\r\n"
        "RHO = 1.1999999999999999555910790149937383830547332763671875\r\n"
        "R = 0.0032499999999999998508137810659945898805744946002960205078125\r\n"
        "M = 0.0184999999999999990840660046842458541505038738250732421875\r\n"
        "V0 = 65.000000\r\n"
        "G = 9.8066499999999994230392985627986490726470947265625\r\n"
        "dt = 0.000100000000000000004792173602385929598312941379845142364501953125\r\n"
        "Distance = 90\r\n"
        "Hoehe Ziel = -0.200000\r\n"
        "Abstand Auge Visier = 1000\r\n"
        "[Global]\r\n"
        "CW = 9\r\n"
        "Version = 0.1 beta\r\n"
        "ApplicationName = Tarvenix\r\n";
    EXPECT_EQ(fileBytes(), expected);
}

// A CW under "[Global]" is not read as the parameter, so every value is the default. The save
// appends "[Parameter]" and its eleven lines at the end. Because the file had content but no mark,
// it was read as Latin-1, and the save adds the mark.
TEST_F(SettingsTest, CwInGlobalHasNoEffectAndMissingGroupIsAppended) {
    setFileBytes("[Global]\r\nCW = 9\r\n");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    expectDefaults(params);
    saveSettings(doc, params);
    EXPECT_EQ(fileBytes(), bomLine +
                               "[Global]\r\nCW = 9\r\nApplicationName = Tarvenix\r\n"
                               "Version = 0.1 beta\r\n[Parameter]\r\n" +
                               parameterLines());
}

// Without the mark each byte is taken as a Latin-1 character and stored as UTF-8. The save writes
// UTF-8 behind a mark. Only the start is compared, since the appended defaults follow it.
TEST_F(SettingsTest, Latin1FileBecomesUtf8WithMark) {
    setFileBytes(
        "; Gr\xF6\xDF"
        "e \xE4\r\n[Parameter]\r\nCW = 2\r\n");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    EXPECT_EQ(params.CW, 2.0);
    saveSettings(doc, params);
    const std::string start = bomLine +
                              "; Gr\xC3\xB6\xC3\x9F"
                              "e \xC3\xA4\r\n[Parameter]\r\nCW = 2\r\n";
    EXPECT_EQ(fileBytes().substr(0, start.size()), start);
}

// Parsing stops at the first character that is not part of a number, so "3,05" gives 3 and "90 m"
// gives 90. "+infinity" is accepted in any letter case.
TEST_F(SettingsTest, ValueTextsLoadAndSaveThroughTheCConversions) {
    setFileBytes(bomLine +
                 "[Parameter]\r\n"
                 "CW = 3,05\r\n"
                 "RHO = abc\r\n"
                 "V0 = +infinity\r\n"
                 "Distance = 90 m\r\n"
                 "Hoehe Ziel = 0.1\r\n"
                 "Abstand Auge Visier = 4294968296\r\n"
                 "Winkel = 0.1\r\n");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    EXPECT_EQ(params.CW, 3.0);
    EXPECT_EQ(params.RHO, 0.0);  // present but no number: 0, not the default
    EXPECT_EQ(params.V0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(params.Distance, 90);
    EXPECT_EQ(params.HoeheZiel, static_cast<double>(0.1f));  // single precision only
    EXPECT_EQ(params.AbstandAugeVisier, 1000);               // 2^32 + 1000: low 32 bits
    EXPECT_EQ(params.Winkel, 0.1);                           // full double

    // 4e-7 lies below the sixth decimal, so its single-precision text rounds to zero. CW 3.0 is
    // written as "3", and infinity as "+Infinity".
    params.HoeheZiel = 4e-7;
    saveSettings(doc, params);
    const std::string bytes = fileBytes();
    // Each search includes both line ends, so a longer value with the same start would not match.
    // On failure the whole file is printed.
    EXPECT_NE(bytes.find("\r\nV0 = +Infinity\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nHoehe Ziel = 0.000000\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nCW = 3\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nAbstand Auge Visier = 1000\r\n"), std::string::npos) << bytes;
}

// Where permission bits do not stop the process (root, and Wine run by root, which maps
// the read-only attribute to them), another Tarvenix holding the file is what makes it
// readable only.
TEST_F(SettingsTest, ReadOnlyFileLoadsAndSaveChangesNothingOnDisk) {
    const std::string content = bomLine + "[Parameter]\r\nCW = 2.5\r\nDistance = 70\r\n";
    setFileBytes(content);
    SettingsDocument holder;
    // The probe opens for appending, which writes no byte, so the content stays as it was
    // whichever branch runs.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    const bool permissionsHold = !std::ofstream(file(), std::ios::binary | std::ios::app);
    if (!permissionsHold) {
        std::filesystem::permissions(
            file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // The holder must open before loadSettings and must not be read-only itself. A read-only
        // document holds no lock, and then nothing would stop the write.
        ASSERT_TRUE(holder.open("Tarvenix.ini"));
        ASSERT_FALSE(holder.readOnly());
        // The recorded property shows in the test report which way the file was made read-only.
        RecordProperty("readOnlyBy", "a second document holding the file");
    } else {
        RecordProperty("readOnlyBy", "file permissions");
    }

    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    EXPECT_TRUE(doc.readOnly());
    EXPECT_EQ(params.CW, 2.5);
    EXPECT_EQ(params.Distance, 70);
    EXPECT_EQ(params.RHO, 1.2);

    params.CW = 1.0;
    // The save's result names why nothing was written: noPermission from the permission bits,
    // lockHeld from the holding document. In both cases the file keeps its original bytes.
    EXPECT_EQ(saveSettings(doc, params),
              permissionsHold ? FileError::noPermission : FileError::lockHeld);
    doc.close();
    EXPECT_EQ(fileBytes(), content);
}

// The first load creates the empty file and holds the lock, so the second window loads it
// read-only with defaults. Its save is refused.
TEST_F(SettingsTest, SecondRunningProgramNeverOverwritesTheFirstOnesFile) {
    SettingsDocument firstWindow;
    ParameterSet firstParams;
    loadSettings(firstWindow, firstParams);  // creates, holds the lock

    SettingsDocument secondWindow;
    ParameterSet secondParams;
    loadSettings(secondWindow, secondParams);
    EXPECT_TRUE(secondWindow.readOnly());
    expectDefaults(secondParams);  // the file is still empty
    secondParams.CW = 1.0;
    EXPECT_EQ(saveSettings(secondWindow, secondParams), FileError::lockHeld);
    EXPECT_EQ(std::filesystem::file_size(file()), 0u);

    // The first one can still save while the second runs.
    loadSettings(secondWindow, secondParams);
    firstParams.Distance = 50;
    saveSettings(firstWindow, firstParams);
    EXPECT_NE(fileBytes().find("\r\nDistance = 50\r\n"), std::string::npos);
    secondWindow.close();
    EXPECT_NE(fileBytes().find("\r\nDistance = 50\r\n"), std::string::npos);
}

// Where permission bits do not stop the process (root), the working directory is
// removed instead, which no process can create a file in. Windows keeps the working
// directory of a running process from being removed, and Wine run by root honours no
// permission bits either: there this test has no way to take write access away.
TEST_F(SettingsTest, UnwritableDirectoryGivesDefaultsAndWritesNothing) {
    // With only read and execute bits on the directory, creating "probe" fails if the bits bind
    // this process.
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool permissionsHold = !std::ofstream("probe", std::ios::binary);
    if (permissionsHold) {
        RecordProperty("unwritableBy", "directory permissions");
    } else {
        // Removing a directory only works when it is empty, so the probe file has to go first.
        std::filesystem::remove("probe");
        std::error_code removed;
        std::filesystem::remove(dir_, removed);  // the current working directory itself
        if (removed) {
            GTEST_SKIP() << "neither permissions nor removal take write access from the "
                            "working directory here: "
                         << removed.message();
        }
        RecordProperty("unwritableBy", "removed working directory");
    }

    // Opening and creating both fail, so the document stays closed. The comment is dropped, and
    // the document stays unmodified.
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    expectDefaults(params);
    EXPECT_FALSE(doc.isOpen());
    doc.addComment("lost");
    EXPECT_FALSE(doc.modified());
    params.CW = 1.0;
    EXPECT_EQ(saveSettings(doc, params),
              permissionsHold ? FileError::noPermission : FileError::notFound);
    doc.close();
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// A directory with the settings file's name can be neither opened nor created. The save reports
// notRegular, and the directory is left empty.
TEST_F(SettingsTest, SettingsNameTakenByADirectoryGivesDefaultsAndWritesNothing) {
    std::filesystem::create_directory(file());
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    expectDefaults(params);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(saveSettings(doc, params), FileError::notRegular);
    doc.close();
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_TRUE(std::filesystem::is_empty(file()));
}

}  // namespace
}  // namespace tarvenix
