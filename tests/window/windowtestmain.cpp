// SPDX-License-Identifier: GPL-3.0-or-later
// main() of every window test program: the toolkit's driver first (it makes the toolkit,
// which may take its own options from the command line), then the tests, which share it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/window/toolkitdriver.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix::testing {

namespace {

std::unique_ptr<ToolkitDriver> theDriver;
ExpectMessages* expecting = nullptr;  // the innermost recorder; GUI thread only

}  // namespace

ToolkitDriver& driver() {
    return *theDriver;
}

void onMessageShown(const ShownMessage& message) {
    if (expecting == nullptr) {
        ADD_FAILURE() << "unexpected message box \"" << message.title << "\": " << message.text;
        return;
    }
    ExpectMessages& recorder = *expecting;
    recorder.shown_.push_back(message.title + '\n' + message.text);
    if (recorder.onShown_)
        recorder.onShown_(message);
}

ExpectMessages::ExpectMessages(std::function<void(const ShownMessage&)> onShown)
    : onShown_(std::move(onShown)), previous_(expecting) {
    expecting = this;
}

ExpectMessages::~ExpectMessages() {
    expecting = previous_;
}

}  // namespace tarvenix::testing

int main(int argc, char** argv) {
    using namespace tarvenix::testing;
    // GoogleTest takes its own options out first; the toolkit may take the rest.
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (as the build does to register them) needs no toolkit, and so no
    // screen.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    theDriver = makeToolkitDriver(argc, argv);
    if (!theDriver)
        return 1;
    // Every box is answered, so that no test can hang on one; onMessageShown decides
    // whether it was expected.
    theDriver->answerMessages(onMessageShown);
    const int result = RUN_ALL_TESTS();
    theDriver.reset();
    return result;
}
