// Engine tests: the program-wide records and tables put back to a known start for each
// test (a fresh set-up, the default suspension, unit tables built from given labels), and
// the error that a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Error.h"
#include "MChannels.h"
#include "SGlobals.h"
#include "SInitGeo.h"

namespace engine_test {

struct UnitLabels {
    std::string length = "mm";
    std::string force = "kg";
    std::string mass = "kg";
    std::string rate = "lb/in";
};

inline void BuildUnitTables(const UnitLabels& labels) {
    engine::FundUnits = {};
    engine::Channels = {};
    engine::FundUnits(engine::utLength).Units = labels.length;
    engine::FundUnits(engine::utForce).Units = labels.force;
    engine::FundUnits(engine::utMass).Units = labels.mass;
    engine::FundUnits(engine::utRate).Units = labels.rate;
    engine::InitialiseChannels();
}

inline void ResetRecords(const UnitLabels& labels = {}) {
    engine::Settings = engine::TAppSettings{};
    engine::Setup = engine::TSetup{};
    engine::Vehicle = engine::TVehicle{};
    engine::InitialiseData();
    BuildUnitTables(labels);
}

// The error that the call raises; a test failure and error 0 when it raises nothing.
template <typename Call>
halvo::Error RaisedBy(Call&& call) {
    try {
        call();
    } catch (const halvo::Error& e) {
        return e;
    }
    ADD_FAILURE() << "nothing raised";
    return halvo::Error(0, "", "");
}

}  // namespace engine_test
