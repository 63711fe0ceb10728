// SPDX-License-Identifier: GPL-3.0-or-later
// What a save asks of the system itself, below the file layer: a power cut after a save
// has been reported as done must find its text on the storage device. So after the last
// write or cut, and before the file is closed, its data is flushed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "callwatch.h"
#include "scratchdir.h"

namespace tarvenix {
namespace {

using testing::SystemCall;

std::string describe(const std::vector<SystemCall>& calls) {
    std::string text;
    for (const SystemCall call : calls) {
        if (!text.empty()) {
            text += ' ';
        }
        switch (call) {
            case SystemCall::write:
                text += "write";
                break;
            case SystemCall::cut:
                text += "cut";
                break;
            case SystemCall::flush:
                text += "flush";
                break;
            case SystemCall::close:
                text += "close";
                break;
        }
    }
    return text;
}

// Whether every close that follows a write or cut has a flush between the last of them
// and itself, and something was written at all.
bool flushedBeforeEveryClose(const std::vector<SystemCall>& calls) {
    bool written = false;
    bool unflushed = false;
    for (const SystemCall call : calls) {
        switch (call) {
            case SystemCall::write:
            case SystemCall::cut:
                written = true;
                unflushed = true;
                break;
            case SystemCall::flush:
                unflushed = false;
                break;
            case SystemCall::close:
                if (unflushed) {
                    return false;
                }
                break;
        }
    }
    return written && !unflushed && !calls.empty() && calls.back() == SystemCall::close;
}

class SaveCallsTest : public testing::ScratchDirTest {
  protected:
    void TearDown() override {
        testing::stopWatching();
        ScratchDirTest::TearDown();
    }
};

TEST_F(SaveCallsTest, SavesAreFlushedAfterTheLastWriteOrCutAndBeforeTheClose) {
    struct Case {
        const char* name;
        std::string bytes;  // the file before the save
        bool shrinks;
    };
    // The longer text is saved over a file that is shorter (reserved, written, cut at its
    // end) and over one that is longer (written over, cut).
    const Case cases[] = {
        {"growing", "[Parameter]\r\nWinkel = 6.5\r\n", false},
        {"shrinking", "[Parameter]\r\nWinkel = 6.5" + std::string(4000, '0') + "\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFileBytes(c.bytes);
        SettingsDocument doc;
        ParameterSet params;
        loadSettings(doc, params);
        ASSERT_EQ(params.Winkel, 6.5);
        doc.close();
        params.Winkel = 7.25;

        ASSERT_TRUE(testing::startWatching(file()));
        ASSERT_EQ(saveSettings(doc, params), FileError::none);
        const std::vector<SystemCall> calls = testing::stopWatching();
        EXPECT_TRUE(flushedBeforeEveryClose(calls)) << describe(calls);

        const std::string saved = fileBytes();
        EXPECT_NE(saved.find("\r\nWinkel = 7.25\r\n"), std::string::npos);
        EXPECT_EQ(saved.size() < c.bytes.size(), c.shrinks);
    }
}

// The first start writes the defaults when its document is closed.
TEST_F(SaveCallsTest, TheFirstStartsFileIsFlushedBeforeTheClose) {
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);

    ASSERT_TRUE(testing::startWatching(file()));
    ASSERT_EQ(doc.close(), FileError::none);
    const std::vector<SystemCall> calls = testing::stopWatching();
    EXPECT_TRUE(flushedBeforeEveryClose(calls)) << describe(calls);
    EXPECT_NE(fileBytes().find("\r\nWinkel = 6.5\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix
