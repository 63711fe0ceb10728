// SPDX-License-Identifier: GPL-3.0-or-later
// The integrator: exact figures of the default flight, invariants, summary rules, guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "flight/parameters.h"
#include "flight/portablemath.h"
#include "flight/trajectory.h"

namespace {

// Counts every allocation of the test program, to show that a repeated run allocates nothing.
std::atomic<long> allocationCount{0};

}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tarvenix {
namespace {

struct Flight {
    TrajectoryList list;
    FlightResults results;
    TrajectorySummary summary;
    explicit Flight(const ParameterSet& p, std::size_t listBound = TrajectoryList::defaultMaxPoints,
                    std::int32_t maxPoints = maxRunPoints)
        : list(listBound) {
        summary = integrateTrajectory(p, list, results, maxPoints);
    }
};

// Figures of whole flights from an independent re-computation of the model in another
// language (IEEE doubles, the same order of operations): tests/flight/exactflights.py
// prints these rows. Exact equality catches any change in the order of operations or a
// fused multiply-add; a single parameter set can absorb a regrouping that moves the last
// bit of the drag factor, several sets do not.
TEST(Trajectory, FlightsMatchTheModelExactly) {
    struct Case {
        const char* name;
        void (*set)(ParameterSet&);
        std::size_t listBound;
        std::int32_t pointCount;
        double meanSpeed, minSpeed, apexHeight, apexX, finalHeight, finalX, heightAtTarget,
            flightPathLength, lastT;
    };
    constexpr std::size_t list = TrajectoryList::defaultMaxPoints;
    const Case cases[] = {
        {"default set", [](ParameterSet&) {}, list, 16220, 55.72785976594886, 48.998323117515184,
         2.5058564317066567, 42.05366784491744, -1.9050050734383128, 90.0029011202771,
         -1.9050050734383128, 90.38898831981203, 1.6218999999998378},
        {"CW 4", [](ParameterSet& p) { p.CW = 4.0; }, list, 17031, 53.15735728973443,
         45.13353388373391, 2.4396294732772725, 40.4790714137617, -3.026603182034457,
         90.00094146497271, -3.026603182034457, 90.53030850061603, 1.7029999999998289},
        {"steep, 30 degrees to 150 m, V0 61.7",
         [](ParameterSet& p) {
             p.Winkel = 30.0;
             p.Distance = 150;
             p.V0 = 61.7f;
         },
         list, 36973, 42.69311843014472, 34.03976025390948, 35.91497442357064, 110.45465608234348,
         28.985808198084978, 150.0009240534462, 28.985808198084978, 157.84650542161765,
         3.697200000003378},
        {"dt 0.00037, light arrow",
         [](ParameterSet& p) {
             p.dt = 0.00037;
             p.M = 0.0121;
             p.R = 0.0029;
             p.Winkel = 9.25;
         },
         list, 4569, 53.50965385093939, 45.37933275643983, 4.755224598437171, 54.457950571167025,
         1.9290334030997396, 90.01251615445156, 1.9290334030997396, 90.45241464911328,
         1.6901599999999304},
        // Sixteen million points, the list keeping the first 4096 of them: the figures
        // are those of the whole run all the same.
        {"dt 1e-7, past the list's bound", [](ParameterSet& p) { p.dt = 1e-7; }, 4096, 16218176,
         55.72826724693211, 48.998975691878194, 2.5062517794169863, 42.05820873866921,
         -1.9032796819168014, 90.00000283119593, -1.9032796819168014, 90.3810830384928,
         1.6218175001132287},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterSet p = defaultParameterSet();
        c.set(p);
        Flight run(p, c.listBound);
        EXPECT_EQ(run.summary.pointCount, c.pointCount);
        EXPECT_EQ(run.summary.meanSpeed, c.meanSpeed);
        EXPECT_EQ(run.summary.minSpeed, c.minSpeed);
        EXPECT_EQ(run.summary.apexHeight, c.apexHeight);
        EXPECT_EQ(run.summary.apexX, c.apexX);
        EXPECT_EQ(run.summary.finalHeight, c.finalHeight);
        EXPECT_EQ(run.summary.finalX, c.finalX);
        EXPECT_EQ(run.results.heightAtTarget, c.heightAtTarget);
        EXPECT_EQ(run.results.flightPathLength, c.flightPathLength);
        const auto kept = std::min<std::size_t>(c.listBound, c.pointCount);
        ASSERT_EQ(run.list.size(), kept);
        if (kept == static_cast<std::size_t>(c.pointCount)) {
            EXPECT_EQ(run.list.last().t, c.lastT);
        }
    }
}

TEST(Trajectory, FirstPointNeighboursAndLastPoint) {
    ParameterSet p = defaultParameterSet();
    Flight run(p);
    const TrajectoryList& list = run.list;
    ASSERT_GT(list.size(), 2u);

    const TrajectoryPoint& first = list[0];
    const double angle = p.Winkel * 3.141592653589793 / 180.0;
    EXPECT_EQ(first.t, 0.0);
    EXPECT_EQ(first.x, 0.0);
    EXPECT_EQ(first.y, 0.0);
    EXPECT_EQ(first.vx, static_cast<double>(p.V0) * portable::cos(angle));
    EXPECT_EQ(first.vy, static_cast<double>(p.V0) * portable::sin(angle));
    EXPECT_NEAR(first.v, p.V0, 1e-12);

    double pathLength = 0.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TrajectoryPoint& a = list[i];
        pathLength += a.ds;
        ASSERT_LE(a.ay, -p.G) << "point " << i;
        if (i + 1 < list.size()) {
            const TrajectoryPoint& b = list[i + 1];
            ASSERT_EQ(b.t, a.t + p.dt) << "point " << i;
            ASSERT_EQ(b.vx, a.vxNew) << "point " << i;
            ASSERT_EQ(b.vy, a.vyNew) << "point " << i;
            ASSERT_EQ(b.x, a.xNew) << "point " << i;
            ASSERT_EQ(b.y, a.yNew) << "point " << i;
            ASSERT_LT(a.x, p.Distance) << "point " << i;
        }
    }
    EXPECT_GE(list.last().x, p.Distance);
    EXPECT_EQ(run.results.heightAtTarget, list.last().y);
    EXPECT_EQ(run.results.flightPathLength, pathLength);
    EXPECT_GE(run.results.flightPathLength, p.Distance);
}

TEST(Trajectory, DistanceZeroOrBelowGivesOnePointAndKeepsTheHeight) {
    for (std::int32_t distance : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        ParameterSet p = defaultParameterSet();
        p.Distance = distance;
        TrajectoryList list;
        FlightResults results;
        results.heightAtTarget = 12.5;  // left by an earlier run
        TrajectorySummary s = integrateTrajectory(p, list, results);
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(s.pointCount, 1);
        EXPECT_EQ(s.minSpeed, 1000.0);
        EXPECT_EQ(s.apexHeight, 0.0);
        EXPECT_EQ(s.apexX, 0.0);
        EXPECT_EQ(s.finalHeight, 0.0);
        EXPECT_EQ(s.finalX, 0.0);
        EXPECT_EQ(s.meanSpeed, list[0].v);
        EXPECT_EQ(results.heightAtTarget, 12.5);
        EXPECT_EQ(results.flightPathLength, list[0].ds);
    }
}

TEST(Trajectory, SummaryRulesAtSpecialAngles) {
    ParameterSet p = defaultParameterSet();
    p.Winkel = 0.0;
    Flight level(p);
    EXPECT_EQ(level.summary.apexHeight, 0.0);
    EXPECT_EQ(level.summary.apexX, 0.0);

    // Falling steeply the speed grows from the first step, and the first point's speed
    // must still not be taken as the least.
    p.Winkel = -45.0;
    Flight down(p);
    ASSERT_GE(down.list.size(), 2u);
    EXPECT_EQ(down.summary.minSpeed, down.list[1].v);
    EXPECT_GT(down.summary.minSpeed, static_cast<double>(p.V0));
    EXPECT_LT(down.list[0].vy, 0.0);
    EXPECT_LT(down.list[0].ay, -p.G);
}

TEST(Trajectory, UnusableTimeStepsEndAfterTheFirstPoint) {
    for (double dt : {0.0, -0.0001, std::numeric_limits<double>::quiet_NaN(),
                      -std::numeric_limits<double>::infinity()}) {
        ParameterSet p = defaultParameterSet();
        p.dt = dt;
        Flight run(p);
        EXPECT_EQ(run.list.size(), 1u) << "dt " << dt;
    }
}

// Past the list's bound the run goes on without storing: the same figures as a run whose
// list keeps everything, the list holding the same first points and no more memory.
TEST(Trajectory, RunPastTheListBoundKeepsItsBeginningAndAllItsFigures) {
    const ParameterSet p = defaultParameterSet();
    Flight whole(p);
    Flight bounded(p, 1000);
    ASSERT_EQ(whole.list.size(), 16220u);
    ASSERT_EQ(bounded.list.size(), 1000u);
    EXPECT_EQ(bounded.list.blockCount(), 1u);
    EXPECT_EQ(bounded.summary.pointCount, 16220);
    EXPECT_EQ(bounded.summary.meanSpeed, whole.summary.meanSpeed);
    EXPECT_EQ(bounded.summary.minSpeed, whole.summary.minSpeed);
    EXPECT_EQ(bounded.summary.apexHeight, whole.summary.apexHeight);
    EXPECT_EQ(bounded.summary.apexX, whole.summary.apexX);
    EXPECT_EQ(bounded.summary.finalHeight, whole.summary.finalHeight);
    EXPECT_EQ(bounded.summary.finalX, whole.summary.finalX);
    EXPECT_EQ(bounded.results.heightAtTarget, whole.results.heightAtTarget);
    EXPECT_EQ(bounded.results.flightPathLength, whole.results.flightPathLength);
    using Bits = std::array<std::uint64_t, 17>;  // a point's 17 doubles, bit for bit
    for (std::size_t i = 0; i < bounded.list.size(); ++i) {
        ASSERT_EQ(std::bit_cast<Bits>(bounded.list[i]), std::bit_cast<Bits>(whole.list[i])) << i;
    }
}

// A run that never arrives ends at the point bound, whatever the list keeps, or earlier
// once its velocity has stopped changing short of the target; a run that arrives is never
// stopped early.
TEST(Trajectory, RunsThatNeverArriveStopAtThePointBound) {
    ParameterSet tiny = defaultParameterSet();
    tiny.dt = 1e-300;
    Flight a(tiny, 3000, 10000);
    EXPECT_EQ(a.list.size(), 3000u);
    EXPECT_EQ(a.summary.pointCount, 10000);
    EXPECT_LT(a.summary.finalX, tiny.Distance);

    // The velocity never changes by 1e-300 s, and x creeps: the run ends at the first look.
    Flight frozen(tiny, 3000, 200'000);
    EXPECT_EQ(frozen.summary.pointCount, 65536);

    // Without gravity and with strong drag the arrow creeps on ever more slowly.
    ParameterSet stuck = defaultParameterSet();
    stuck.G = 0.0;
    stuck.CW = 305.0;
    Flight b(stuck, TrajectoryList::defaultMaxPoints, 5000);
    EXPECT_EQ(b.list.size(), 5000u);
    EXPECT_EQ(b.summary.pointCount, 5000);
    EXPECT_LT(b.list.last().x, stuck.Distance);

    // Neither drag nor gravity: the velocity never changes, yet the arrow arrives, with a
    // point bound that leaves it not a single step to spare.
    ParameterSet coasting = defaultParameterSet();
    coasting.G = 0.0;
    coasting.CW = 0.0;
    coasting.Distance = 1000;
    Flight free(coasting, 1000);
    ASSERT_GT(free.summary.pointCount, 2 * 65536);
    Flight justInTime(coasting, 1000, free.summary.pointCount);
    EXPECT_EQ(justInTime.summary.pointCount, free.summary.pointCount);
    EXPECT_GE(justInTime.summary.finalX, coasting.Distance);
    EXPECT_EQ(justInTime.results.flightPathLength, free.results.flightPathLength);
}

TEST(Trajectory, BadInputsEndWithoutHanging) {
    ParameterSet p = defaultParameterSet();
    p.V0 = 0.0f;  // 0/0 direction cosines: the second point's x is not a number
    Flight still(p);
    EXPECT_EQ(still.list.size(), 2u);
    EXPECT_TRUE(std::isnan(still.list[1].x));

    // Straight down the speed overflows and x stops being a number.
    p = defaultParameterSet();
    p.Winkel = -90.0;
    Flight down(p);
    EXPECT_FALSE(down.list.last().x < p.Distance);
    EXPECT_LT(down.list.size(), 1'000'000u);

    const float inf = std::numeric_limits<float>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        void (*set)(ParameterSet&, float, double);
    };
    const Case cases[] = {
        {"V0 +inf", [](ParameterSet& q, float i, double) { q.V0 = i; }},
        {"V0 nan", [](ParameterSet& q, float, double n) { q.V0 = static_cast<float>(n); }},
        {"Winkel nan", [](ParameterSet& q, float, double n) { q.Winkel = n; }},
        {"M 0", [](ParameterSet& q, float, double) { q.M = 0.0; }},
        {"CW nan", [](ParameterSet& q, float, double n) { q.CW = n; }},
        {"G +inf", [](ParameterSet& q, float i, double) { q.G = i; }},
        {"V0 negative", [](ParameterSet& q, float, double) { q.V0 = -65.0f; }},
    };
    for (const Case& c : cases) {
        ParameterSet q = defaultParameterSet();
        c.set(q, inf, nan);
        Flight run(q, TrajectoryList::defaultMaxPoints, 2'000'000);
        EXPECT_GE(run.list.size(), 1u) << c.what;
        EXPECT_LT(run.summary.pointCount, 2'000'000) << c.what;
    }
}

TEST(Trajectory, RepeatedRunOfTheSameSizeAllocatesNothing) {
    ParameterSet p = defaultParameterSet();
    TrajectoryList list;
    FlightResults results;
    integrateTrajectory(p, list, results);
    const std::size_t blocks = list.blockCount();
    EXPECT_EQ(blocks, (16220 + TrajectoryList::blockSize - 1) / TrajectoryList::blockSize);

    const long before = allocationCount.load();
    integrateTrajectory(p, list, results);
    p.Distance = 30;  // a shorter run reuses the same blocks too
    integrateTrajectory(p, list, results);
    const long after = allocationCount.load();
    EXPECT_EQ(after - before, 0);
    EXPECT_EQ(list.blockCount(), blocks);
}

TEST(Trajectory, ReservedListAllocatesNothingInItsFirstRun) {
    TrajectoryList list;
    ASSERT_TRUE(list.reserve(20000));
    EXPECT_TRUE(list.empty());
    const std::size_t blocks = list.blockCount();
    FlightResults results;
    const long before = allocationCount.load();
    TrajectorySummary s = integrateTrajectory(defaultParameterSet(), list, results);
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_EQ(s.pointCount, 16220);
    EXPECT_EQ(list.blockCount(), blocks);

    // A reservation never goes beyond the list's bound.
    TrajectoryList small(5000);
    ASSERT_TRUE(small.reserve(1'000'000));
    EXPECT_EQ(small.blockCount(), 2u);
}

}  // namespace
}  // namespace tarvenix
