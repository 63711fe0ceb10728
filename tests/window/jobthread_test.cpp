// SPDX-License-Identifier: GPL-3.0-or-later
// The job's side of the window: the job thread with its pause and stop, the window's job
// host, and its drawing thread, which must hand every picture and text over to the GUI
// thread in the job's order, drawn as the job would have drawn them, and while the job goes
// on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/gui/jobreceiver.h"
#include "app/gui/windowjobhost.h"
#include "app/logic/layout.h"
#include "app/logic/programstate.h"
#include "flight/parameters.h"
#include "platform/toolkit/jobthread.h"
#include "plot/plot.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using namespace std::chrono_literals;

namespace {

// Collects on the GUI thread what a job host hands over, and notes whether it came there.
class RecordingReceiver final : public JobReceiver {
  public:
    GuiQueue& queue() override { return *queue_; }
    void takePicture(Picture picture, const ResultLines& lines) override {
        offGuiThread += std::this_thread::get_id() != guiThread;
        pictures.push_back(std::move(picture));
        this->lines = lines;
        arrivals.emplace_back("picture");
        pictureCount.fetch_add(1);
    }
    void takeText(JobField field, const std::string& text) override {
        offGuiThread += std::this_thread::get_id() != guiThread;
        texts.emplace_back(field, text);
        arrivals.push_back(text);
        textCount.fetch_add(1);
    }

    const std::thread::id guiThread = std::this_thread::get_id();
    std::vector<Picture> pictures;
    ResultLines lines;
    std::vector<std::pair<JobField, std::string>> texts;
    std::vector<std::string> arrivals;  // "picture" or the text, in the order they came
    int offGuiThread = 0;
    // For a job that watches its pictures and texts arrive.
    std::atomic<int> pictureCount{0};
    std::atomic<int> textCount{0};

  private:
    std::unique_ptr<GuiQueue> queue_ = testing::toolkit().makeQueue();
};

// A program state with the defaults, laid out for the design screen.
struct JobState {
    JobState() {
        state.params = defaultParameterSet();
        state.geometry = testing::programGeometry();
    }
    FlightState flight() { return {state.params, state.trajectory, state.results, state.geometry}; }
    ProgramState state;
};

// Waits on the job's thread, without the host, until the count reaches `at least`.
bool jobWaitsFor(const std::atomic<int>& count, int atLeast, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (count.load() < atLeast) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

TEST(StopSignal, PauseEndsEarlyWhenStopped) {
    StopSignal stop;
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(stop.sleepFor(20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    std::thread stopper([&] {
        std::this_thread::sleep_for(50ms);
        stop.request();
    });
    start = std::chrono::steady_clock::now();
    // A pause far longer than the stop takes to come: only the stop can end it early.
    EXPECT_FALSE(stop.sleepFor(60000));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_FALSE(stop.sleepFor(10));  // stays stopped until reset
    stop.reset();
    EXPECT_TRUE(stop.sleepFor(1));
}

TEST(JobThread, FinishRunsOnTheGuiThreadAfterTheJobsTexts) {
    JobState s;
    RecordingReceiver receiver;
    JobThread jobs(receiver.queue());
    bool finished = false;
    bool finishedOnGuiThread = false;
    std::size_t textsAtFinish = 0;
    std::size_t picturesAtFinish = 0;
    const bool started = jobs.start(
        [&](StopSignal& stop) {
            WindowJobHost host(s.flight(), testing::toolkit(), receiver, stop);
            host.computeTrajectory();
            host.pause(1);
            host.showText(JobField::winkelField, "6.49");
            host.showText(JobField::sightLabel(7), "12.34");
        },
        [&] {
            finished = true;
            finishedOnGuiThread = std::this_thread::get_id() == receiver.guiThread;
            textsAtFinish = receiver.texts.size();
            picturesAtFinish = receiver.pictures.size();
        });
    ASSERT_TRUE(started);
    EXPECT_TRUE(jobs.running());
    EXPECT_FALSE(jobs.start([](StopSignal&) {}, [] {}));  // one job at a time
    ASSERT_TRUE(testing::waitUntil([&] { return finished; }));
    EXPECT_TRUE(finishedOnGuiThread);
    EXPECT_FALSE(jobs.running());
    EXPECT_EQ(receiver.offGuiThread, 0);
    EXPECT_EQ(picturesAtFinish, 1u);
    ASSERT_EQ(textsAtFinish, 2u);
    EXPECT_EQ(receiver.texts[0].second, "6.49");
    EXPECT_TRUE(receiver.texts[0].first == JobField::winkelField);
    EXPECT_EQ(receiver.texts[1].second, "12.34");
    EXPECT_TRUE(receiver.texts[1].first == JobField::sightLabel(7));
    const Picture& picture = receiver.pictures.front();
    EXPECT_EQ(picture.width(), 1014);
    EXPECT_EQ(picture.height(), 200);
    EXPECT_EQ(receiver.lines[1].rfind("Vmax 65.00 m/sek.", 0), 0u) << receiver.lines[1];
}

TEST(JobThread, StopEndsAJobAtItsNextPause) {
    RecordingReceiver receiver;
    JobThread jobs(receiver.queue());
    std::atomic<int> pauses{0};
    std::atomic<bool> inPause{false};
    bool finishedCalled = false;
    ASSERT_TRUE(jobs.start(
        [&](StopSignal& stop) {
            // Pauses far longer than the test takes to stop it; a job that is not
            // stopped still ends after two of them.
            for (int i = 0; i < 2; ++i) {
                inPause = true;
                if (!stop.sleepFor(60000))
                    throw JobStopped{};
                ++pauses;
            }
        },
        [&] { finishedCalled = true; }));
    ASSERT_TRUE(testing::waitUntil([&] { return inPause.load(); }));
    jobs.stop();
    EXPECT_FALSE(jobs.running());
    EXPECT_EQ(pauses.load(), 0);
    testing::driver().processEvents(50ms);
    EXPECT_FALSE(finishedCalled);
    // A new job runs after a stop.
    bool secondFinished = false;
    bool secondSlept = false;
    ASSERT_TRUE(jobs.start([&](StopSignal& stop) { secondSlept = stop.sleepFor(1); },
                           [&] { secondFinished = true; }));
    ASSERT_TRUE(testing::waitUntil([&] { return secondFinished; }));
    EXPECT_TRUE(secondSlept);
}

TEST(WindowJobHost, StopsBeforeIntegrating) {
    JobState s;
    RecordingReceiver receiver;
    StopSignal stop;
    WindowJobHost host(s.flight(), testing::toolkit(), receiver, stop);
    stop.request();
    EXPECT_THROW(host.computeTrajectory(), JobStopped);
    EXPECT_TRUE(s.state.trajectory.empty());
    EXPECT_THROW(host.pause(10), JobStopped);
}

// No pauses: the job outruns the drawing, waits for snapshots, and finds a picture still
// being drawn whenever it writes a text. Steps 2 and 3 follow each other without a text, as
// a table's own integration and its search's first step do.
TEST(WindowJobHost, PicturesArriveInOrderAndAsIfDrawnByTheJob) {
    JobState s;
    RecordingReceiver receiver;
    JobThread jobs(receiver.queue());
    const std::vector<double> angles{6.5, 7.0, 7.5, 7.5, 3.0, 12.0, -2.0, 6.0};
    bool finished = false;
    ASSERT_TRUE(jobs.start(
        [&](StopSignal& stop) {
            WindowJobHost host(s.flight(), testing::toolkit(), receiver, stop);
            for (std::size_t i = 0; i < angles.size(); ++i) {
                s.state.params.Winkel = angles[i];
                host.computeTrajectory();
                if (i != 2)
                    host.showText(JobField::winkelField, std::to_string(i));
            }
        },
        [&] { finished = true; }));
    ASSERT_TRUE(testing::waitUntil([&] { return finished; }));

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        expected.emplace_back("picture");
        if (i != 2)
            expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(receiver.arrivals, expected);
    EXPECT_EQ(receiver.offGuiThread, 0);
    ASSERT_EQ(receiver.pictures.size(), angles.size());
    // The same integrations drawn here, one after the other, as the job once drew them.
    ParameterSet params = defaultParameterSet();
    TrajectoryList list;
    FlightResults results;
    const std::unique_ptr<PictureSurface> surface =
        testing::toolkit().makeSurface(s.state.geometry.canvasWidth, s.state.geometry.canvasHeight);
    ResultLines lines;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        params.Winkel = angles[i];
        lines = computeTrajectory(params, list, results, s.state.geometry, *surface);
        const Picture reference = surface->takePicture();
        EXPECT_TRUE(samePixels(receiver.pictures[i], reference))
            << "picture " << i << ": " << testing::firstDifference(receiver.pictures[i], reference);
    }
    EXPECT_FALSE(samePixels(receiver.pictures[0], receiver.pictures[1]));
    EXPECT_EQ(receiver.lines, lines);
    EXPECT_EQ(s.state.results.heightAtTarget, results.heightAtTarget);
}

// A step's picture reaches the window during the job's pause after it, not whenever the
// drawing thread happens to wake. The drawing thread is first brought to rest (a text, a
// pause, the text's arrival), so that only the hand-over at the next pause can wake it; then
// one integration and one pause, and the picture must come while the job still waits.
TEST(WindowJobHost, DrawingThreadIsWokenForEveryQueuedPicture) {
    JobState s;
    RecordingReceiver receiver;
    JobThread jobs(receiver.queue());
    // Far below the job's end, which is only after it; far above any drawing.
    constexpr auto bound = 20s;
    std::atomic<bool> restReached{false};
    std::atomic<bool> pictureDuringTheJob{false};
    bool finished = false;
    ASSERT_TRUE(jobs.start(
        [&](StopSignal& stop) {
            WindowJobHost host(s.flight(), testing::toolkit(), receiver, stop);
            host.showText(JobField::winkelField, "rest");
            host.pause(50);
            restReached = jobWaitsFor(receiver.textCount, 1, bound);
            // Whatever the drawing thread did after passing the text on, it is done now.
            std::this_thread::sleep_for(50ms);
            host.computeTrajectory();
            host.pause(1);
            pictureDuringTheJob = jobWaitsFor(receiver.pictureCount, 1, bound);
        },
        [&] { finished = true; }));
    ASSERT_TRUE(testing::waitUntil([&] { return finished; }));
    EXPECT_TRUE(restReached) << "the text before the pause did not arrive during the job";
    EXPECT_TRUE(pictureDuringTheJob) << "the picture came only at the job's end";
    EXPECT_EQ(receiver.arrivals, (std::vector<std::string>{"rest", "picture"}));
}

// A step's picture and texts are shown at the start of the pause after it, not at its end:
// the window would otherwise lag one pause behind the search. The pause is far longer than
// any drawing and hand-over take.
TEST(WindowJobHost, StepIsShownBeforeItsPauseEnds) {
    JobState s;
    RecordingReceiver receiver;
    JobThread jobs(receiver.queue());
    std::atomic<bool> pauseOver{false};
    bool pictureDuringPause = false;
    bool textDuringPause = false;
    bool finished = false;
    ASSERT_TRUE(jobs.start(
        [&](StopSignal& stop) {
            WindowJobHost host(s.flight(), testing::toolkit(), receiver, stop);
            host.computeTrajectory();
            host.showText(JobField::winkelField, "6.49");
            host.pause(1000);
            pauseOver = true;
        },
        [&] { finished = true; }));
    // Looked at between the events the GUI thread handles, the arrivals among them.
    ASSERT_TRUE(testing::waitUntil([&] {
        if (receiver.pictureCount.load() > 0 && !pictureDuringPause)
            pictureDuringPause = !pauseOver.load();
        if (receiver.textCount.load() > 0 && !textDuringPause)
            textDuringPause = !pauseOver.load();
        return finished;
    }));
    EXPECT_TRUE(pictureDuringPause) << "the picture came only after the pause";
    EXPECT_TRUE(textDuringPause) << "the text came only after the pause";
}

}  // namespace tarvenix
