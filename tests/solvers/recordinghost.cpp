// SPDX-License-Identifier: GPL-3.0-or-later
// The recording test host.
#include "recordinghost.h"

namespace tarvenix::testing {

// Every host starts from defaultParameterSet, so a test sets only the fields it cares about.
RecordingHost::RecordingHost() : params(defaultParameterSet()) {}

void RecordingHost::computeTrajectory() {
    // The count rises before the check: with the limit at 100'000 the 100'000th call still runs
    // and the next one throws JobStopped, ending a runaway job the way a host stop does.
    if (++integrations > integrationLimit)
        throw JobStopped{};
    // With a heightModel only heightAtTarget is set; trajectory and the other results keep what
    // they had.
    if (heightModel) {
        results.heightAtTarget = heightModel(params);
    } else {
        integrateTrajectory(params, trajectory, results);
    }
    HostEvent e;
    e.kind = HostEvent::Kind::integration;
    e.winkel = params.Winkel;
    e.distance = params.Distance;
    e.v0 = params.V0;
    e.cw = params.CW;
    e.height = results.heightAtTarget;
    events.push_back(std::move(e));
    // Runs after the event is recorded, with the count including this call, so a throw or a cancel
    // here leaves this integration as the last event.
    if (afterIntegration)
        afterIntegration(*this, integrations);
}

// Never sleeps: the length is only recorded, so tests run at full speed while the order of pauses
// stays checkable.
void RecordingHost::pause(int milliseconds) {
    ++pauses;
    HostEvent e;
    e.kind = HostEvent::Kind::pause;
    e.milliseconds = milliseconds;
    events.push_back(std::move(e));
    if (atPause)
        atPause(*this, pauses);
}

void RecordingHost::showText(JobField field, std::string text) {
    HostEvent e;
    e.kind = HostEvent::Kind::text;
    e.field = field;
    e.text = std::move(text);
    events.push_back(std::move(e));
}

std::vector<HostEvent> RecordingHost::integrationEvents() const {
    std::vector<HostEvent> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Kind::integration)
            out.push_back(e);
    }
    return out;
}

std::vector<int> RecordingHost::pauseLengths() const {
    std::vector<int> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Kind::pause)
            out.push_back(e.milliseconds);
    }
    return out;
}

// Like the other filters, this keeps the recording order, so tests can compare sequences of texts
// field by field.
std::vector<std::string> RecordingHost::textsOf(JobField field) const {
    std::vector<std::string> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Kind::text && e.field == field)
            out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> RecordingHost::allTexts() const {
    std::vector<std::string> out;
    for (const HostEvent& e : events) {
        if (e.kind == HostEvent::Kind::text)
            out.push_back(fieldName(e.field) + "=" + e.text);
    }
    return out;
}

std::string fieldName(JobField field) {
    switch (field.kind) {
        case JobField::Kind::winkelField:
            return "winkelField";
        case JobField::Kind::v0Field:
            return "v0Field";
        case JobField::Kind::cwField:
            return "cwField";
        case JobField::Kind::differenzLabel:
            return "differenzLabel";
        case JobField::Kind::angleLabel:
            // Label names carry the row's distance; at() throws std::out_of_range for a row past
            // sightDistances.
            return "angleLabel" + std::to_string(sightDistances.at(field.row));
        case JobField::Kind::sightLabel:
            return "sightLabel" + std::to_string(sightDistances.at(field.row));
    }
    // Reached only for a kind outside the listed enumerators.
    return "?";
}

}  // namespace tarvenix::testing
