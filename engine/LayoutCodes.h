// The whole-number codes that choose a corner's layout, each with the field name the data
// file gives it and the values it may take; a value outside them describes no corner.
#pragma once

#include <cstdint>

#include "SGlobals.h"

namespace engine {

struct LayoutCode {
    const char* field;
    std::int32_t lowest;
    std::int32_t highest;
};

inline constexpr LayoutCode kSpringMechanismCode{"SpringMechanism", smNone, smMacphersonStrut};
inline constexpr LayoutCode kThirdSpringMechanismCode{"ThirdSpringMechanism", tsmCornerSpring,
                                                      tsmCentreSpring};
inline constexpr LayoutCode kCentreSpringSystemCode{"CentreSpringSystem", cssLongitudinalViaTBar,
                                                    cssLateralViaRocker};
inline constexpr LayoutCode kChassisMotionCode{"ChassisMotion", cmSingleWheel, cmAxle};
inline constexpr LayoutCode kARBMechanismCode{"ARBMechanism", arbNone, arbDropLinkToUpright};

// The value when the code allows it; otherwise raises 5 with a description that names the
// field and its range ("SpringMechanism is 12; it must be a whole number from 0 to 11").
std::int32_t CheckedLayoutCode(const LayoutCode& code, std::int32_t value);

}  // namespace engine
