// SPDX-License-Identifier: GPL-3.0-or-later
// What a worker job needs from its surroundings. The window's host integrates, draws into
// a picture and posts texts to the GUI thread; tests record and do not sleep.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "flight/parameters.h"
#include "flight/trajectory.h"

namespace tarvenix {

// The distances of the sight table, in m, in the order of its rows in the window (top
// first). The window's angle and sight labels and the table's searches all follow it.
inline constexpr std::array<std::int32_t, 8> sightDistances{18, 25, 30, 40, 50, 60, 70, 90};

// A field or label a job writes. The sight table's labels carry their row: the index of
// their distance in sightDistances.
struct JobField {
    enum class Kind : std::uint8_t {
        winkelField,
        v0Field,
        cwField,
        differenzLabel,
        angleLabel,
        sightLabel,
    };
    Kind kind = Kind::winkelField;
    std::uint8_t row = 0;  // angleLabel and sightLabel only

    static const JobField winkelField;
    static const JobField v0Field;
    static const JobField cwField;
    static const JobField differenzLabel;
    static constexpr JobField angleLabel(std::size_t row) {
        return {Kind::angleLabel, static_cast<std::uint8_t>(row)};
    }
    static constexpr JobField sightLabel(std::size_t row) {
        return {Kind::sightLabel, static_cast<std::uint8_t>(row)};
    }

    friend constexpr bool operator==(JobField, JobField) = default;
};

inline constexpr JobField JobField::winkelField{JobField::Kind::winkelField};
inline constexpr JobField JobField::v0Field{JobField::Kind::v0Field};
inline constexpr JobField JobField::cwField{JobField::Kind::cwField};
inline constexpr JobField JobField::differenzLabel{JobField::Kind::differenzLabel};

// Thrown by a host's computeTrajectory or pause to unwind a job when the program closes.
struct JobStopped {};

class JobHost {
  public:
    virtual ~JobHost() = default;
    // One integration from the shared parameter set, followed by its drawing.
    virtual void computeTrajectory() = 0;
    // Suspends the job for the given time.
    virtual void pause(int milliseconds) = 0;
    // Shows a text in one of the window's fields.
    virtual void showText(JobField field, std::string text) = 0;
};

// The texts of the fields a job reads, taken on the GUI thread when it starts.
struct JobInputs {
    std::string abstandAugeVisier;
    std::string distanz1;
    std::string sight1;
    std::string distanz2;
    std::string sight2;
};

// The shared state a job works on.
struct JobContext {
    ParameterSet& params;
    const FlightResults& results;  // written by host.computeTrajectory()
    std::atomic<std::int32_t>& cancelFlag;
    JobHost& host;
};

}  // namespace tarvenix
