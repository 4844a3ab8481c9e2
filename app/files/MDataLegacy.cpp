#include "MDataLegacy.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "CFile.h"
#include "DataFileNumbers.h"
#include "Error.h"
#include "FileBytes.h"
#include "FiniteDouble.h"
#include "LayoutCodes.h"
#include "MChannels.h"
#include "Messages.h"
#include "NumberText.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "TextParts.h"

namespace app {
namespace {

using engine::Setup;
using engine::Vehicle;

constexpr const char* kSource = "MData.DataReadOldFormat";
constexpr std::int32_t kErrFileNotFound = 53;
constexpr std::int32_t kErrPastEnd = 62;
constexpr std::int32_t kErrFileAccess = 75;

// Version 3 files hold stiffnesses in lb/in.
constexpr double kLbPerInToNPerMm = 5.708223;

constexpr const char* kVersion3Headers[] = {"V3.61", "V3.62", "V3.63", "V3.64",
                                            "V3.65", "V3.66", "V3.67B"};

enum class Layout { Data40, Version3, HeaderLess };

// The points these files hold, in file order; the second rocker's four only for the
// two-rocker layouts.
constexpr engine::EPoint kPointsBeforeSecondRocker[] = {
    engine::ptWTCP, engine::ptWC,   engine::ptUWO,  engine::ptUWIR, engine::ptUWIF, engine::ptLWO,
    engine::ptLWIR, engine::ptLWIF, engine::ptTRO,  engine::ptTRI,  engine::ptDSO,  engine::ptDSI,
    engine::ptPRO,  engine::ptPRI,  engine::ptR1P1, engine::ptR1P2, engine::ptR1O};
constexpr engine::EPoint kSecondRockerPoints[] = {engine::ptR2I, engine::ptR2P1, engine::ptR2P2,
                                                  engine::ptR2O};

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A free-format number item: sign, digits with at most one ".", an optional exponent.
bool IsPlainNumber(const std::string& item) {
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        ++i;
    }
    bool digits = false;
    while (i < item.size() && IsDigit(item[i])) {
        digits = true;
        ++i;
    }
    if (i < item.size() && item[i] == '.') {
        ++i;
        while (i < item.size() && IsDigit(item[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
            ++i;
        }
        bool exponentDigits = false;
        while (i < item.size() && IsDigit(item[i])) {
            exponentDigits = true;
            ++i;
        }
        if (!exponentDigits) {
            return false;
        }
    }
    return i == item.size();
}

// The whole file as text, read line by line or item by item. A line ends at CR LF, a
// lone CR or a lone LF; reading beyond the end raises "Input past end of file".
class LegacyFile {
public:
    explicit LegacyFile(const std::string& filePath) : path_(filePath) {
        const std::filesystem::path path(halvo::NativePath(filePath));
        std::error_code error;
        if (filePath.empty() || !std::filesystem::is_regular_file(path, error)) {
            RaiseReadingTheFile(kErrFileNotFound);
        }
        halvo::RefuseOversizedFile(path.string());
        const halvo::CFile files;
        if (!files.FileReadAsString(filePath, text_, true)) {
            RaiseReadingTheFile(kErrFileAccess);
        }
    }

    // What the next reads are of, for the description of an error: a field or point name.
    void Reading(std::string what) { reading_ = std::move(what); }

    // "line N (what) in " and the file, for the line of the last item read or of the line
    // that is missing; after a refused value, why it was refused follows.
    std::string Context() const {
        std::int32_t line = 1;
        for (std::size_t i = 0; i < itemStart_ && i < text_.size(); ++i) {
            if (text_[i] == '\n' ||
                (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
                ++line;
            }
        }
        return "line " + halvo::GeneralText(static_cast<double>(line)) + " (" + reading_ + ")" +
               " in " + path_ + refusalEnd_;
    }

    // A line read for its leading number: text that does not begin with one, or holds one
    // out of range, refuses the file. An empty line reads as 0.
    std::string ReadNumberLine() {
        std::string line = ReadLine();
        Refuse(FaultOfNumberText(halvo::KindOfNumberText(line), line));
        return line;
    }

    // A line read as yes or no: yes when it holds "TRUE" in any letter case, no when it
    // holds "FALSE", is empty, or is a number. Other text refuses the file.
    bool ReadYesNoLine() {
        const std::string line = ReadLine();
        const std::string upper = halvo::UpperAscii(line);
        if (upper.find("TRUE") != std::string::npos) {
            return true;
        }
        if (upper.find("FALSE") == std::string::npos) {
            Refuse(FaultOfYesNoText(halvo::KindOfNumberText(line), line));
        }
        return false;
    }

    std::string ReadLine() {
        itemStart_ = at_;
        if (at_ >= text_.size()) {
            halvo::Raise(kErrPastEnd, kSource);
        }
        std::size_t end = at_;
        while (end < text_.size() && !IsLineEnd(text_[end])) {
            ++end;
        }
        std::string line = text_.substr(at_, end - at_);
        at_ = end;
        SkipLineEnd();
        return line;
    }

    // One free-format number: leading blanks and line ends are skipped, the item ends at
    // a comma, a blank or a line end, which is taken with it. An empty item is 0; one
    // that is not a number raises "Type mismatch".
    double ReadNumberItem() {
        while (at_ < text_.size() && (IsBlankOrTab(text_[at_]) || IsLineEnd(text_[at_]))) {
            ++at_;
        }
        itemStart_ = at_;
        if (at_ >= text_.size()) {
            halvo::Raise(kErrPastEnd, kSource);
        }
        const std::size_t begin = at_;
        while (at_ < text_.size() && text_[at_] != ',' && !IsBlankOrTab(text_[at_]) &&
               !IsLineEnd(text_[at_])) {
            ++at_;
        }
        const std::string item = text_.substr(begin, at_ - begin);
        while (at_ < text_.size() && IsBlankOrTab(text_[at_])) {
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
        } else {
            SkipLineEnd();
        }
        if (item.empty()) {
            return 0.0;
        }
        if (!IsPlainNumber(item)) {
            halvo::Raise(halvo::kErrTypeMismatch, kSource);
        }
        return halvo::Val(item);
    }

private:
    // Raises the fault, if any, with its reason kept for the description.
    void Refuse(const NumberTextFault& fault) {
        if (fault.number != 0) {
            refusalEnd_ = ": " + fault.reason;
            halvo::Raise(fault.number, kSource);
        }
    }

    [[noreturn]] void RaiseReadingTheFile(std::int32_t number) const {
        halvo::Raise(number, kSource,
                     halvo::StandardDescription(number) + " while reading " + path_);
    }

    void SkipLineEnd() {
        if (at_ < text_.size() && text_[at_] == '\r') {
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
        }
    }

    std::string path_;
    std::string text_;
    std::size_t at_ = 0;
    std::size_t itemStart_ = 0;
    std::string reading_;
    std::string refusalEnd_;
};

Layout LayoutOf(const std::string& firstLine) {
    const std::string header = halvo::UpperAscii(firstLine);
    if (header == "DATA 4.0") {
        return Layout::Data40;
    }
    for (const char* version3 : kVersion3Headers) {
        if (header == version3) {
            return Layout::Version3;
        }
    }
    return Layout::HeaderLess;
}

void ShowUnitsWarning(Layout layout) {
    std::string text =
        "You are loading a Version 3 file.\r\r"
        "If the current units settings do not match those that the file was made then values "
        "will be incorrectly converted.\r\r"
        "\tCurrent displacement setting: " +
        engine::FundUnits(engine::utLength).Units +
        "\r\tCurrent mass setting: " + engine::FundUnits(engine::utMass).Units +
        "\r\tCurrent spring rate setting: " + engine::FundUnits(engine::utRate).Units;
    if (layout == Layout::HeaderLess) {
        text +=
            "\r\rOnly suspension point data can be loaded from this file. You must re-enter "
            "vehicle and travel values.";
    }
    text += "\r\rIf you save this file it will be upgraded to the current file format.";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation | halvo::kMsgOkOnly, "");
}

// The points in file order, the second rocker's only where the layout has one.
template <typename ReadPoint>
void ForEachFilePoint(ReadPoint&& readPoint) {
    for (engine::EPoint point : kPointsBeforeSecondRocker) {
        readPoint(point);
    }
    if (engine::HasTwoRockers(Setup.SpringMechanism)) {
        for (engine::EPoint point : kSecondRockerPoints) {
            readPoint(point);
        }
    }
    readPoint(engine::ptSAI);
}

// Three blank-separated values of one line in the display length unit, to mm. A value
// must be a number as a whole, so tabs between values or a short line fail; the values
// before the failing one are stored already, as for every other line of the file.
void LineReadValues(LegacyFile& file, engine::TPoint& point) {
    const std::string line = file.ReadLine();
    std::size_t at = 0;
    for (engine::FiniteDouble* value : {&point.X, &point.Y, &point.Z}) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        const std::size_t begin = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\r') {
            ++at;
        }
        const std::string taken = line.substr(begin, at - begin);
        if (at < line.size()) {
            ++at;
        }
        *value = engine::ValueFromDisplay(halvo::GeneralText(halvo::CDbl(taken)), engine::utLength);
    }
}

void PointsReadV3(LegacyFile& file, bool skipFirstLine) {
    if (skipFirstLine) {
        file.ReadLine();
    }
    engine::TPointArray& points = engine::StaticPoints();
    ForEachFilePoint([&](engine::EPoint point) {
        file.Reading(engine::PointNames()(point).ShortName);
        LineReadValues(file, points(point));
    });
}

void PointsReadData40(LegacyFile& file) {
    engine::TPointArray& points = engine::StaticPoints();
    ForEachFilePoint([&](engine::EPoint point) {
        file.Reading(engine::PointNames()(point).ShortName);
        points(point).X = file.ReadNumberItem();
        points(point).Y = file.ReadNumberItem();
        points(point).Z = file.ReadNumberItem();
    });
}

double FromDisplay(LegacyFile& file, engine::EUnitType unitType) {
    return engine::ValueFromDisplay(file.ReadNumberLine(), unitType);
}

double WholeLineNumber(LegacyFile& file) { return halvo::CDbl(file.ReadLine()); }

void VehicleRead(LegacyFile& file, Layout layout) {
    // Version 3 files hold stiffnesses in lb/in, "DATA 4.0" files in N/mm.
    const double stiffnessDivisor = layout == Layout::Version3 ? kLbPerInToNPerMm : 1.0;
    const auto length = [&](const char* field) {
        file.Reading(field);
        return FromDisplay(file, engine::utLength);
    };
    const auto number = [&](const char* field) {
        file.Reading(field);
        return WholeLineNumber(file);
    };
    Vehicle.CGX = length("CGX");
    Vehicle.CGZ = length("CGZ");
    Vehicle.Wheelbase = length("Wheelbase");
    file.Reading("Mass");
    Vehicle.Mass = FromDisplay(file, engine::utMass);
    Vehicle.GAccel = number("GAccel");
    Vehicle.GBrake = number("GBrake");
    Vehicle.KTyre = number("KTyre") / stiffnessDivisor;
    Vehicle.KLink = number("KLink") / stiffnessDivisor;
    Vehicle.KSpring = number("KSpring") / stiffnessDivisor;
    Vehicle.FrontBrakeBalanceSplitPC = number("FrontBrakeBalanceSplitPC");
}

std::int32_t WholeNumber(const std::string& line) { return halvo::CLng(halvo::CDbl(line)); }

}  // namespace

bool DataReadOldFormat(const std::string& filePath, bool showWarning) {
    LegacyFile file(filePath);
    try {
        file.Reading("the file version");
        const std::string firstLine = file.ReadLine();
        const Layout layout = LayoutOf(firstLine);

        if (showWarning && layout != Layout::Data40) {
            ShowUnitsWarning(layout);
        }

        file.Reading("SpringMechanism");
        Setup.SpringMechanism = engine::CheckedLayoutCode(
            engine::kSpringMechanismCode,
            WholeNumber(layout == Layout::HeaderLess ? firstLine : file.ReadLine()));

        file.Reading("the layout");
        file.ReadLine();
        file.ReadLine();
        file.Reading("DriveShaftExists");
        Setup.DriveShaftExists = file.ReadYesNoLine();

        if (layout == Layout::Data40) {
            PointsReadData40(file);
        } else {
            PointsReadV3(file, layout == Layout::HeaderLess);
        }

        if (layout != Layout::HeaderLess) {
            VehicleRead(file, layout);
        }
    } catch (const halvo::Error& error) {
        throw halvo::Error(error.Number(), error.Source(),
                           error.Description() + " while reading " + file.Context());
    }

    try {
        engine::InitGeo();
    } catch (const halvo::Error& error) {
        // Files of these formats take their travel from the settings.
        throw halvo::Error(
            error.Number(), error.Source(),
            error.Description() + " while sizing the travel of the settings for " + filePath);
    }
    Setup.DataValid = true;
    return true;
}

}  // namespace app
