/*
 * Passes a layout code through unchanged when it lies within its field's range, both ends
 * included, and otherwise raises an error; the message text is put together only on that failing
 * path.
 */
#include "LayoutCodes.h"

#include "Error.h"
#include "NumberText.h"

namespace engine {

std::int32_t CheckedLayoutCode(const LayoutCode& code, std::int32_t value) {
    if (value < code.lowest || value > code.highest) {
        const auto text = [](std::int32_t number) {
            return halvo::GeneralText(static_cast<double>(number));
        };
        halvo::Raise(halvo::kErrInvalidCall, "CheckedLayoutCode",
                     std::string(code.field) + " is " + text(value) +
                         "; it must be a whole number from " + text(code.lowest) + " to " +
                         text(code.highest));
    }
    return value;
}

}  // namespace engine
