/*
 * Decides whether the text of an editor field can be taken as a number, and turns text into
 * numbers. The text is first sorted into a kind, allowing the unit label after the number, and the
 * kind then gives either no refusal or a message. The value functions do not run that check, so a
 * caller asks for the refusal first: FieldValue alone reads "3O0" as 3.
 */
#include "EditorFields.h"

#include "DataFileNumbers.h"
#include "Error.h"
#include "MChannels.h"
#include "NumberText.h"
#include "TextParts.h"

namespace app {
namespace {

// The text without the unit label typed after its number, when it ends with one.
std::string_view WithoutUnit(std::string_view text, const std::string& unitLabel) {
    const std::string trimmed = halvo::TrimBlanks(std::string(text));
    // The text must be longer than the label, so a lone "mm" comes back whole and is not reduced
    // to blank text, which would be accepted as 0.
    if (unitLabel.empty() || trimmed.size() <= unitLabel.size() ||
        trimmed.compare(trimmed.size() - unitLabel.size(), unitLabel.size(), unitLabel) != 0) {
        return text;
    }
    // The search runs on the untrimmed text, so blanks after the label go with it: "12.5 mm " is
    // cut to "12.5 ".
    const std::size_t end = text.rfind(unitLabel);
    return text.substr(0, end);
}

// What the typed text of a field holds: a number followed by the unit label shown beside
// the field counts as the number alone; any other text after a number makes it no number.
halvo::NumberTextKind KindOfFieldText(const std::string& text, const std::string& unitLabel) {
    halvo::NumberTextKind kind = halvo::KindOfGroupedText(text);
    // "25 in" beside "mm" does not end with the label, so it comes back unchanged, is still a
    // LeadingNumber and turns into NotANumber below.
    if (kind == halvo::NumberTextKind::LeadingNumber &&
        halvo::KindOfGroupedText(WithoutUnit(text, unitLabel)) == halvo::NumberTextKind::Number) {
        kind = halvo::NumberTextKind::Number;
    }
    if (kind == halvo::NumberTextKind::LeadingNumber) {
        kind = halvo::NumberTextKind::NotANumber;
    }
    return kind;
}

std::optional<std::string> RefusalOfKind(halvo::NumberTextKind kind, const std::string& text,
                                         const std::string& what) {
    const NumberTextFault fault = FaultOfNumberText(kind, text);
    if (fault.number == 0) {
        return std::nullopt;
    }
    return halvo::StandardDescription(fault.number) + " while reading " + what + ": " +
           fault.reason;
}

}  // namespace

std::optional<std::string> RefusalOfFieldText(const std::string& text, const std::string& unitLabel,
                                              const std::string& what) {
    return RefusalOfKind(KindOfFieldText(text, unitLabel), text, what);
}

std::optional<std::string> RefusalOfTargetText(const std::string& text,
                                               const std::string& unitLabel,
                                               const std::string& what) {
    halvo::NumberTextKind kind = KindOfFieldText(text, unitLabel);
    // Blank has to change kind before the message is built, because RefusalOfKind lets blank text
    // pass.
    if (kind == halvo::NumberTextKind::Blank) {
        kind = halvo::NumberTextKind::NotANumber;
    }
    return RefusalOfKind(kind, text, what);
}

double FieldValue(const std::string& text, int unitType) {
    return engine::ValueFromDisplayNumber(halvo::GroupedVal(text), unitType);
}

double PlainFieldNumber(const std::string& text) {
    return halvo::KindOfGroupedText(text) == halvo::NumberTextKind::Blank
               ? 0.0
               : halvo::GroupedNumber(text);
}

std::string FieldName(const std::string& caption) {
    return !caption.empty() && caption.back() == ':' ? caption.substr(0, caption.size() - 1)
                                                     : caption;
}

}  // namespace app
