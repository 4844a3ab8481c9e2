// The example corners the program ships in examples/, and the name a parameterised test
// gives a case of one: its file name without the extension.
#pragma once

#include <array>
#include <string>

namespace app_testing {

inline constexpr std::array<const char*, 4> kExampleCorners{
    "FrontDoubleWishbone.kgv", "FrontPushrodRocker.kgv", "RearDoubleWishboneDriveshaft.kgv",
    "MacphersonStrut.kgv"};

inline std::string ExampleCaseName(const std::string& file) {
    return file.substr(0, file.find('.'));
}

}  // namespace app_testing
