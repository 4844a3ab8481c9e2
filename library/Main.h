// The library's entry object: one shared instance of each utility class for the whole
// client, and the run of every class's self test on request. Every Lib accessor hands
// out the same object, so settings made through one reference are seen through all.
#pragma once

#include <memory>
#include <vector>

#include "CFile.h"
#include "CFileStream.h"
#include "CGeometry.h"
#include "CInterpolate.h"
#include "CLog.h"
#include "CMathUtils.h"
#include "COSUtils.h"
#include "CStatistics.h"
#include "CString.h"
#include "CTrigonometry.h"
#include "Value.h"

namespace halvo {

class Main {
public:
    Main();

    std::shared_ptr<CFile> LibFile() const { return file_; }
    std::shared_ptr<CGeometry> LibGeometry() const { return geometry_; }
    std::shared_ptr<CInterpolate> LibInterpolate() const { return interpolate_; }
    std::shared_ptr<CMathUtils> LibMathUtils() const { return mathUtils_; }
    std::shared_ptr<CStatistics> LibStatistics() const { return statistics_; }
    std::shared_ptr<CTrigonometry> LibTrigonometry() const { return trigonometry_; }
    // First argument 1: run the self tests silently; 2: and show the outcome. Anything
    // else, or nothing, does nothing. The result is always empty.
    Value Initialise(const std::vector<Value>& paramArray = {});
    std::shared_ptr<CString> LibString() const { return string_; }
    std::shared_ptr<CLog> LibLog() const { return log_; }
    std::shared_ptr<CFileStream> LibFilestream() const { return fileStream_; }
    std::shared_ptr<COSUtils> LibOSUtils() const { return osUtils_; }

private:
    bool RunSelfTests(bool showResult);

    std::shared_ptr<CFile> file_;
    std::shared_ptr<CFileStream> fileStream_;
    std::shared_ptr<CGeometry> geometry_;
    std::shared_ptr<CInterpolate> interpolate_;
    std::shared_ptr<CLog> log_;
    std::shared_ptr<CMathUtils> mathUtils_;
    std::shared_ptr<COSUtils> osUtils_;
    std::shared_ptr<CStatistics> statistics_;
    std::shared_ptr<CString> string_;
    std::shared_ptr<CTrigonometry> trigonometry_;
};

// The client's one entry object, made on first use and kept until the process ends.
Main& LibraryMain();

}  // namespace halvo
