/*
 * Builds the two variable lines of the progress window by filling markers in fixed templates. A
 * PrintDevice made by either factory supplies the name and port for PrintDeviceLine, in that
 * order; PrintPageLine needs only the number.
 */
#include "PrintProgressTexts.h"

#include <initializer_list>

#include "NumberText.h"

namespace app {
namespace {

// The text with each marker, in turn, replaced by the next value; the values are not
// searched again.
std::string Filled(const std::string& text, const std::string& marker,
                   std::initializer_list<std::string> values) {
    std::string filled = text;
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = filled.find(marker, from);
        if (at == std::string::npos) {
            // Values left over when the markers run out are dropped.
            break;
        }
        filled.replace(at, marker.size(), value);
        // Moving past the inserted value keeps its own markers: name "A%s" and port "B" give "on
        // the A%s on B".
        from = at + value.size();
    }
    return filled;
}

}  // namespace

PrintDevice PdfPrinterDevice(const std::string& pdfPath) { return {kPdfPrinterName, pdfPath}; }

PrintDevice InstalledPrinterDevice(const std::string& queueName, const std::string& location) {
    return {queueName, location.empty() ? queueName : location};
}

std::string PrintDeviceLine(const PrintDevice& device) {
    return Filled(kDeviceLineText, "%s", {device.name, device.port});
}

std::string PrintPageLine(int page) {
    return Filled(kPageLineText, "%d", {halvo::Format(static_cast<double>(page), "0")});
}

}  // namespace app
