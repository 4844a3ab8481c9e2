#include "MData.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "CFile.h"
#include "CheckedMath.h"
#include "DataFileNumbers.h"
#include "Error.h"
#include "FileBytes.h"
#include "LayoutCodes.h"
#include "MDataLegacy.h"
#include "Messages.h"
#include "NumberText.h"
#include "Platform.h"
#include "SInitGeo.h"
#include "TextEncoding.h"
#include "Value.h"

namespace app {
namespace {

using engine::Setup;
using engine::Vehicle;

// Travel defaults of a file that lacks the fields, mm.
constexpr double kDefaultTravel = 25.0;
constexpr double kDefaultStep = 5.0;
constexpr const char* kTravelFields =
    "the travel (Bump, Droop, WheelTravelStepSize, RackTravel, RackTravelStepSize)";

// The stream of one read or write: the current version and one empty compatible one,
// which puts "DEC SEP" and "FILEVERSION" first.
views::ProgramFileStream NewStream() {
    views::ProgramFileStream stream;
    stream.Initialise(kDataFileVersion, {halvo::Value(std::string())});
    return stream;
}

// One value of a field that holds numbers: an empty value takes the default; text that is
// no number, or a number out of range, refuses the file by the field's name.
double ValueNumber(views::ProgramFileStream& stream, const std::string& field,
                   const std::string& text, double defaultValue, const std::string& filePath) {
    if (text.empty()) {
        return defaultValue;
    }
    double value = 0.0;
    const NumberTextFault fault =
        FaultOfNumberText(stream.DecimalSeparatorMakeSafe(text, value), text);
    if (fault.number != 0) {
        halvo::Raise(fault.number, "MData.DataRead", NumberTextRefusal(fault, field, filePath));
    }
    return value;
}

double ReadNumber(views::ProgramFileStream& stream, const char* field, double defaultValue,
                  const std::string& filePath) {
    return ValueNumber(stream, field, stream.GetFieldString(field).Text(), defaultValue, filePath);
}

// A yes/no field: "True" or "False", or a number, which is yes when it is not 0; empty is
// no. Other text refuses the file by the field's name, as a number field's does.
bool ReadYesNo(views::ProgramFileStream& stream, const char* field, const std::string& filePath) {
    const std::string text = stream.GetFieldString(field).Text();
    if (text == "True" || text == "False") {
        return text == "True";
    }
    double value = 0.0;
    const NumberTextFault fault =
        FaultOfYesNoText(stream.DecimalSeparatorMakeSafe(text, value), text);
    if (fault.number != 0) {
        halvo::Raise(fault.number, "MData.DataRead", NumberTextRefusal(fault, field, filePath));
    }
    return !halvo::ExactlyEqual(value, 0.0);
}

// The error with what was being read and the file added to its description, so that the
// user learns which field of which file is wrong.
[[noreturn]] void RaiseWhileReading(const halvo::Error& error, const std::string& what,
                                    const std::string& filePath) {
    throw halvo::Error(error.Number(), error.Source(),
                       error.Description() + " while reading " + what + " in " + filePath);
}

// Whole-number fields are rounded half to even, as a stored 2.5 has always read.
std::int32_t ReadWhole(views::ProgramFileStream& stream, const char* field,
                       std::int32_t defaultValue, const std::string& filePath) {
    const double number = ReadNumber(stream, field, static_cast<double>(defaultValue), filePath);
    try {
        return halvo::CLng(number);
    } catch (const halvo::Error& error) {
        RaiseWhileReading(error, field, filePath);
    }
}

// A "[" would end the field early on reading and could pass for the start of another
// field, so the description is written with "(" in its place.
std::string DescriptionForFile(std::string description) {
    for (char& c : description) {
        if (c == '[') {
            c = '(';
        }
    }
    return description;
}

std::int32_t ReadLayoutCode(views::ProgramFileStream& stream, const engine::LayoutCode& code,
                            std::int32_t defaultValue, const std::string& filePath) {
    const std::int32_t value = ReadWhole(stream, code.field, defaultValue, filePath);
    try {
        return engine::CheckedLayoutCode(code, value);
    } catch (const halvo::Error& error) {
        throw halvo::Error(error.Number(), error.Source(),
                           error.Description() + " while reading " + filePath);
    }
}

// A point the layout uses must be in the file with all three values: a missing one would
// read as 0 and give a different corner without a word.
void CheckUsedPointsPresent(views::ProgramFileStream& stream, const std::string& filePath) {
    for (const engine::TPointName& point : engine::PointNames()) {
        if (!point.Used) {
            continue;
        }
        const halvo::Value values =
            stream.GetFieldString(point.ShortName, halvo::Value::Missing(), 3);
        const halvo::ValueArray& xyz = values.Array();
        for (std::int32_t k = 1; k <= 3; ++k) {
            if (xyz(k).Text().empty()) {
                halvo::Raise(halvo::kErrInvalidCall, "MData.DataRead",
                             "The point " + point.ShortName + " (" + point.Description +
                                 ") is missing from the file " + filePath +
                                 " or lacks a value, and its layout uses it");
            }
        }
    }
}

// The writer ends every file with a blank line; the loaded text has lost the last line
// break, so a whole file still ends with one. A file cut anywhere else does not.
bool EndsAsWritten(const std::string& fileText) {
    return !fileText.empty() && (fileText.back() == '\n' || fileText.back() == '\r');
}

[[noreturn]] void RaiseFrom(const halvo::Error& error, const char* source) {
    throw halvo::Error(error.Number(), source, error.Description());
}

// The first line that holds more than blanks, or empty when there is none.
std::string_view FirstLineWithText(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            return line;
        }
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return {};
}

// Whether the bytes are text as a data file is: no NUL byte, no UTF-16 byte order mark,
// and a first line with text that is UTF-8 (which plain ASCII is; every data file begins
// so). Empty lines before it prove nothing.
bool IsText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return false;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return false;
    }
    return halvo::IsUtf8(FirstLineWithText(bytes));
}

// A file that is not text (random bytes, a UTF-16 copy of a data file) is refused before
// anything is said about its version. A file that cannot be read is left to the readers.
void RefuseWhatIsNoText(const std::string& filePath) {
    std::string bytes;
    if (halvo::ReadAllBytes(halvo::NativePath(filePath), bytes) && !IsText(bytes)) {
        halvo::Raise(halvo::kErrInvalidCall, "MData.DataLoad",
                     "The file " + filePath + " is not a suspension data file: it is not text.");
    }
}

}  // namespace

bool DataLoad(const std::string& filePath, bool showLegacyWarning) {
    try {
        halvo::RefuseOversizedFile(halvo::NativePath(filePath));
    } catch (const halvo::Error& error) {
        RaiseFrom(error, "MData.DataLoad");
    }
    RefuseWhatIsNoText(filePath);
    views::ProgramFileStream stream = NewStream();
    stream.FileRead(filePath);
    if (!stream.GetFieldString("SpringMechanism").Text().empty()) {
        return DataRead(filePath);
    }
    return DataReadOldFormat(filePath, showLegacyWarning);
}

bool DataRead(const std::string& filePath) {
    const halvo::CFile files;
    if (!files.FileExists(filePath)) {
        return false;
    }
    try {
        views::ProgramFileStream stream = NewStream();
        // A file that cannot be read would leave the new stream's own version to pass the
        // check; the stream has said why.
        std::string fileText;
        if (!stream.FileRead(filePath, &fileText)) {
            return false;
        }
        // The reason goes with the error, so the one message the user reads gives it.
        std::string status;
        if (!stream.IsCompatibleVersion(true, halvo::Value::Missing(), halvo::Value::Missing(),
                                        halvo::Value::Missing(), &status)) {
            halvo::Raise(halvo::kErrInvalidCall, "MData.DataRead",
                         status + "\r\nFile = " + filePath);
        }

        const auto layoutCode = [&](const engine::LayoutCode& code, std::int32_t defaultValue) {
            return ReadLayoutCode(stream, code, defaultValue, filePath);
        };
        const auto number = [&](const char* field, double defaultValue) {
            return ReadNumber(stream, field, defaultValue, filePath);
        };
        Setup.SpringMechanism = layoutCode(engine::kSpringMechanismCode, 0);
        Setup.ThirdSpringMechanism = layoutCode(engine::kThirdSpringMechanismCode, 0);
        Setup.CentreSpringSystem = layoutCode(engine::kCentreSpringSystemCode, 0);
        Setup.ChassisMotion = layoutCode(engine::kChassisMotionCode, Setup.ChassisMotion);
        Setup.DriveShaftExists = ReadYesNo(stream, "DriveShaftExists", filePath);
        Setup.ARBMechanism = layoutCode(engine::kARBMechanismCode, 0);
        Setup.Bump = number("Bump", kDefaultTravel);
        Setup.Droop = number("Droop", kDefaultTravel);
        Setup.WheelTravelStepSize = number("WheelTravelStepSize", kDefaultStep);
        Setup.RackTravel = number("RackTravel", kDefaultTravel);
        Setup.RackTravelStepSize = number("RackTravelStepSize", kDefaultStep);

        Vehicle.CGX = number("CGX", 0.0);
        Vehicle.CGZ = number("CGZ", 0.0);
        Vehicle.Wheelbase = number("Wheelbase", 0.0);
        Vehicle.Mass = number("Mass", 0.0);
        Vehicle.GAccel = number("GAccel", 0.0);
        Vehicle.GBrake = number("GBrake", 0.0);
        Vehicle.KTyre = number("KTyre", 0.0);
        Vehicle.KLink = number("KLink", 0.0);
        Vehicle.KSpring = number("KSpring", 0.0);
        Vehicle.KThirdSpring = number("KThirdSpring", 0.0);
        Vehicle.KARB = number("KARB", 0.0);
        Vehicle.FrontBrakeBalanceSplitPC = number("FrontBrakeBalanceSplitPC", 0.0);
        Vehicle.Description = stream.GetFieldString("Description", halvo::Value("")).Text();
        Vehicle.XForce = number("XForce", 0.0);
        Vehicle.YForce = number("YForce", 0.0);
        Vehicle.ZForce = number("ZForce", 0.0);

        // Every point is read whatever the layout: the set-up below decides which are used.
        for (int i = 1; i <= engine::kNumPoints; ++i) {
            PointRead(stream, engine::PointNames()(i), engine::StaticPoints()(i), filePath);
        }

        try {
            engine::InitGeo();
        } catch (const halvo::Error& error) {
            RaiseWhileReading(error, kTravelFields, filePath);
        }
        CheckUsedPointsPresent(stream, filePath);
        if (!EndsAsWritten(fileText)) {
            halvo::ShowMessageBox("The file " + filePath +
                                      " does not end as a saved data file does: it may be cut "
                                      "short.",
                                  halvo::kMsgExclamation, "");
        }
        Setup.DataValid = true;
        return true;
    } catch (const halvo::Error& error) {
        RaiseFrom(error, "MData.DataRead");
    }
}

std::string DataFileSavePath(const std::string& path) {
    const std::string target = halvo::CFile().EnsureExtension(path, "KGV");
    if (halvo::platform::IsRegularFile(halvo::NativePath(target))) {
        return target;
    }
    // The ending's eight spellings in byte order, upper case first: "KGV", "KGv" ... "kgv".
    const std::string stem = target.substr(0, target.size() - 3);
    for (int spelling = 0; spelling < 8; ++spelling) {
        std::string ending = "KGV";
        for (int letter = 0; letter < 3; ++letter) {
            if ((spelling & (4 >> letter)) != 0) {
                ending[letter] = static_cast<char>(ending[letter] - 'A' + 'a');
            }
        }
        if (halvo::platform::IsRegularFile(halvo::NativePath(stem + ending))) {
            return stem + ending;
        }
    }
    return target;
}

bool DataWrite(const std::string& filePath) {
    const halvo::CFile files;
    if (files.ParseFileTitle(filePath).empty()) {
        return false;
    }
    try {
        views::ProgramFileStream stream = NewStream();
        const auto whole = [&stream](const char* field, std::int32_t value) {
            stream.AddField(field, halvo::Value(value));
        };
        const auto number = [&stream](const char* field, double value) {
            stream.AddField(field, halvo::Value(value));
        };

        whole("SpringMechanism", Setup.SpringMechanism);
        whole("ThirdSpringMechanism", Setup.ThirdSpringMechanism);
        whole("CentreSpringSystem", Setup.CentreSpringSystem);
        whole("ChassisMotion", Setup.ChassisMotion);
        whole("DriveShaftExists", Setup.DriveShaftExists ? -1 : 0);
        whole("ARBMechanism", Setup.ARBMechanism);
        number("Bump", Setup.Bump);
        number("Droop", Setup.Droop);
        number("WheelTravelStepSize", Setup.WheelTravelStepSize);
        number("RackTravel", Setup.RackTravel);
        number("RackTravelStepSize", Setup.RackTravelStepSize);

        number("CGX", Vehicle.CGX);
        number("CGZ", Vehicle.CGZ);
        number("Wheelbase", Vehicle.Wheelbase);
        number("Mass", Vehicle.Mass);
        number("GAccel", Vehicle.GAccel);
        number("GBrake", Vehicle.GBrake);
        number("KTyre", Vehicle.KTyre);
        number("KLink", Vehicle.KLink);
        number("KSpring", Vehicle.KSpring);
        number("KThirdSpring", Vehicle.KThirdSpring);
        number("KARB", Vehicle.KARB);
        number("FrontBrakeBalanceSplitPC", Vehicle.FrontBrakeBalanceSplitPC);
        stream.AddField("Description", halvo::Value(DescriptionForFile(Vehicle.Description)));
        number("XForce", Vehicle.XForce);
        number("YForce", Vehicle.YForce);
        number("ZForce", Vehicle.ZForce);

        for (int i = 1; i <= engine::kNumPoints; ++i) {
            if (engine::PointNames()(i).Used) {
                PointWrite(stream, engine::PointNames()(i), engine::StaticPoints()(i));
            }
        }
        return stream.FileWrite(filePath, false);
    } catch (const halvo::Error& error) {
        RaiseFrom(error, "MData.DataWrite");
    }
}

void PointWrite(views::ProgramFileStream& stream, const engine::TPointName& name,
                const engine::TPoint& point) {
    halvo::ValueArray values = halvo::ValueArray::OneD(1, 3);
    values(1) = static_cast<double>(point.X);
    values(2) = static_cast<double>(point.Y);
    values(3) = static_cast<double>(point.Z);
    stream.AddField(name.ShortName, halvo::Value(std::move(values)), 3);
}

void PointRead(views::ProgramFileStream& stream, const engine::TPointName& name,
               engine::TPoint& point, const std::string& filePath) {
    const halvo::Value values = stream.GetFieldString(name.ShortName, halvo::Value::Missing(), 3);
    const halvo::ValueArray& xyz = values.Array();
    point.X = ValueNumber(stream, name.ShortName, xyz(1).Text(), 0.0, filePath);
    point.Y = ValueNumber(stream, name.ShortName, xyz(2).Text(), 0.0, filePath);
    point.Z = ValueNumber(stream, name.ShortName, xyz(3).Text(), 0.0, filePath);
}

}  // namespace app
