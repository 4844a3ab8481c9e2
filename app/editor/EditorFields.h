// How the text of an editor box or grid cell becomes its record's number. A field that
// still shows the display text of the record's value keeps that value to the last bit,
// so opening and applying the editor changes nothing the user did not change; text the
// user typed or pasted must be a number, or it is refused with the field's name. Every box
// and cell reads one syntax (halvo::KindOfGroupedText): a point for decimals, and ","
// only between groups of three digits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// The editor's pages, by their index on the tab control.
inline constexpr int kTypePage = 0;
inline constexpr int kPointsPage = 1;
inline constexpr int kTravelPage = 2;
inline constexpr int kVehiclePage = 3;
inline constexpr int kLoadCasesPage = 4;

// Where a refused text stands: its page, and the box's object name or the grid cell.
struct FieldPlace {
    int page = kTypePage;
    std::string box;  // empty for a cell of the points grid
    std::size_t row = 0;
    std::size_t column = 0;
};

struct FieldRefusal {
    FieldPlace place;
    std::string message;
};

// The typed text of a field as a number to read, or why not: the message names the field
// ("Type mismatch while reading Wheelbase: the text "3O0" is not a number"). Taken are
// blank text (it reads as 0) and a number read whole, alone or followed by the unit label
// shown beside the field ("12.5mm", "1,234.5 mm"). Refused are text without a number
// ("abc"), a number with other text after it ("3O0", "0,8", "25 in" beside "mm") and a
// number beyond the range of a double ("1e999").
std::optional<std::string> RefusalOfFieldText(const std::string& text, const std::string& unitLabel,
                                              const std::string& what);

// The same for a target the program moves something to, which has no value to keep when
// left blank: blank text is refused as no number ("the text "" is not a number").
std::optional<std::string> RefusalOfTargetText(const std::string& text,
                                               const std::string& unitLabel,
                                               const std::string& what);

// A box or cell shown through the unit table: its leading number (0 when there is none)
// in internal units. A number beyond the range of a double raises 6.
double FieldValue(const std::string& text, int unitType);

// A box that shows a plain number: blank text reads as 0; other text that is no number as
// a whole raises 13, a number beyond the range of a double 6.
double PlainFieldNumber(const std::string& text);

// The name of a box in a message: its caption without the colon.
std::string FieldName(const std::string& caption);

// Whether the field still shows what it was filled with from the record.
inline bool ShowsRecord(const std::string& text, const std::string& recordText) {
    return text == recordText;
}

}  // namespace app
