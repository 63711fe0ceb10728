// SPDX-License-Identifier: GPL-3.0-or-later
// Under a German locale, whose decimal separator is a comma, the window still shows and reads
// numbers with a point, and the settings file keeps them with a point. On Linux the whole
// test program starts under that locale, so that the toolkit's own default locale is German
// too; the test sets the C library's as well, wherever it runs.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using testing::WindowUnderTest;

namespace {

// Sets a German locale for the C library; the name under which one was found, or empty.
std::string setGermanLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252", "German"}) {
        if (std::setlocale(LC_ALL, name) != nullptr)
            return name;
    }
    return {};
}

}  // namespace

TEST(GermanLocale, NumbersKeepTheirPoint) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Started under a German locale, the toolkit has set it already; switching the C library's
    // locale while the toolkit's threads run is left to systems that start otherwise.
    const bool startedGerman = std::string(std::localeconv()->decimal_point) == ",";
    const std::string german = startedGerman ? previous : setGermanLocale();
    if (german.empty())
        GTEST_SKIP() << "no German locale on this system";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << german;
    {
        WindowUnderTest t;
        ASSERT_TRUE(t.window);
        const MainWindow& w = t.w();
        EXPECT_EQ(w.cwField->text(), "3.05");
        EXPECT_EQ(w.gField->text(), "9.8067");
        testing::driver().click(*w.dichteButton);
        EXPECT_EQ(w.densityLabel->text(), "1.21");
        testing::driver().click(*w.berechnenButton);
        EXPECT_EQ(t.state.params.CW, double(3.05f));
        EXPECT_EQ(t.state.params.G, double(9.8067f));
        const std::vector<std::string> lines = w.plotCanvas->description();
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[1], "Vmax 65.00 m/sek. (234.00 km/h)");
        testing::driver().click(*w.speichernButton);
        const std::string saved = t.workingDirectory.iniBytes();
        EXPECT_NE(saved.find("\r\nCW = 3.04999"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\r\nV0 = 65.000000\r\n"), std::string::npos) << saved;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace tarvenix
