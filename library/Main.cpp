/*
 * Builds the shared utility objects once and turns a request code into a self-test run. Initialise
 * reads the code and tells RunSelfTests whether to show the outcome. The tests run on objects of
 * their own, not on the shared ones held here.
 */
#include "Main.h"

#include <string>

#include "App.h"
#include "CheckedMath.h"
#include "MSupport.h"
#include "Messages.h"
#include "NumberText.h"

namespace halvo {

Main::Main()
    : file_(std::make_shared<CFile>()),
      fileStream_(std::make_shared<CFileStream>()),
      geometry_(std::make_shared<CGeometry>()),
      interpolate_(std::make_shared<CInterpolate>()),
      log_(std::make_shared<CLog>()),
      mathUtils_(std::make_shared<CMathUtils>()),
      osUtils_(std::make_shared<COSUtils>()),
      statistics_(std::make_shared<CStatistics>()),
      string_(std::make_shared<CString>()),
      trigonometry_(std::make_shared<CTrigonometry>()) {}

Value Main::Initialise(const std::vector<Value>& paramArray) {
    // The empty test comes first because front() on an empty vector is undefined.
    if (paramArray.empty() || paramArray.front().IsMissing()) {
        return Value();
    }
    // A number, or a text that reads as one, compares with the request codes.
    const Value& request = paramArray.front();
    double code = 0.0;
    if (request.IsNumber()) {
        code = request.ToDouble();
    } else if (!request.IsText() || !TryCDbl(request.Text(), code)) {
        // Text must be a number as a whole: " 2 " passes as 2, while "2x" ends here.
        return Value();
    }
    // The code is not rounded first, so 1.4 matches neither request and nothing runs.
    if (ExactlyEqual(code, 1.0)) {
        (void)RunSelfTests(false);
    } else if (ExactlyEqual(code, 2.0)) {
        (void)RunSelfTests(true);
    }
    return Value();
}

bool Main::RunSelfTests(bool showResult) {
    std::vector<std::string> failed;
    const bool passed = RunAllSelfTests(failed);
    // A silent run still beeps on failure, because RunAllSelfTests does that itself before
    // returning.
    if (showResult && passed) {
        ShowLibraryMessage("All self tests passed", kMsgOkOnly | kMsgInformation);
    } else if (showResult) {
        // Lone CRs between the names, as the box has always shown them.
        std::string text = "Failed the following tests:\r";
        for (const std::string& name : failed) {
            text += name + "\r";
        }
        ShowMessageBox(text, kMsgOkOnly | kMsgExclamation, "Self Tests in Halvomaths");
    }
    return passed;
}

Main& LibraryMain() {
    // Being a local static, it is built once even when several threads make the first call
    // together.
    static Main main;
    return main;
}

}  // namespace halvo
