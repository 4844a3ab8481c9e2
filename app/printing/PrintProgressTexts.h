// The texts of the print progress window without its widgets: the device the report goes
// to and the page being printed, filled into the print control's own texts, where "%s"
// and "%d" mark the places of the device's parts and of the page number.
#pragma once

#include <string>

namespace app {

inline constexpr const char* kPrintingText = "Printing...";
inline constexpr const char* kDeviceLineText = "on the %s on %s";
inline constexpr const char* kPageLineText = "Now printing Page %d of";

// The name of the printer that writes a PDF file when no printer is installed.
inline constexpr const char* kPdfPrinterName = "PDF printer";

// A device as the progress window names it: the printer and its port.
struct PrintDevice {
    std::string name;
    std::string port;
};

// The PDF printer: the file it writes stands as its port.
PrintDevice PdfPrinterDevice(const std::string& pdfPath);

// An installed printer: the spooler has no ports, so the place it gives for the printer
// stands as the port, and the printer's queue name when it gives none.
PrintDevice InstalledPrinterDevice(const std::string& queueName, const std::string& location);

// "on the <name> on <port>". A name or port that holds "%s" itself is shown as it is.
std::string PrintDeviceLine(const PrintDevice& device);

// "Now printing Page <page> of".
std::string PrintPageLine(int page);

}  // namespace app
