// The texts of the print progress window: the device the report goes to and the page
// in hand, filled into the print control's own texts.
#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"
#include "PrintProgressTexts.h"

namespace {

using testing_support::PrintTo;

struct DeviceCase {
    const char* name;
    app::PrintDevice device;
    const char* line;
};

class PrintDeviceLineTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(PrintDeviceLineTest, NamesThePrinterAndItsPort) {
    EXPECT_EQ(app::PrintDeviceLine(GetParam().device), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PrintDeviceLineTest,
    ::testing::Values(
        DeviceCase{"PdfFile", app::PdfPrinterDevice("/home/eng/front corner.pdf"),
                   "on the PDF printer on /home/eng/front corner.pdf"},
        DeviceCase{"PrinterWithAPlace",
                   app::InstalledPrinterDevice("Laser_2", "Drawing office, first floor"),
                   "on the Laser_2 on Drawing office, first floor"},
        DeviceCase{"PrinterWithoutAPlace", app::InstalledPrinterDevice("Laser_2", ""),
                   "on the Laser_2 on Laser_2"},
        // A name that holds the marker is shown as it is, not filled in again.
        DeviceCase{"MarkersInTheNames", app::PrintDevice{"100%s", "%s%d"}, "on the 100%s on %s%d"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPageLine, ShowsThePageNumberWhole) {
    EXPECT_EQ(app::PrintPageLine(1), "Now printing Page 1 of");
    EXPECT_EQ(app::PrintPageLine(12), "Now printing Page 12 of");
    EXPECT_EQ(app::PrintPageLine(1000), "Now printing Page 1000 of");
}

}  // namespace
