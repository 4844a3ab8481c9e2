/*
 * Runs the library's self tests on temporary objects that all append to one list, then turns that
 * list into a pass or fail answer.
 */
#include "MSupport.h"

#include "CFile.h"
#include "CFileStream.h"
#include "CGeometry.h"
#include "CInterpolate.h"
#include "CLog.h"
#include "CMathUtils.h"
#include "CStatistics.h"
#include "CString.h"
#include "CTrigonometry.h"
#include "Messages.h"

namespace halvo {

bool RunAllSelfTests(std::vector<std::string>& failedTests) {
    // Names left from an earlier run would otherwise make this one fail.
    failedTests.clear();
    CStatistics().SelfTest(failedTests);
    CTrigonometry().SelfTest(failedTests);
    CMathUtils().SelfTest(failedTests);
    CGeometry().SelfTest(failedTests);
    CInterpolate().SelfTest(failedTests);
    CFile().SelfTest(failedTests);
    (void)CString().SelfTest_Main(failedTests);
    CLog().SelfTest(failedTests);
    CFileStream().SelfTest(failedTests);
    // The list alone decides the outcome, since the result of SelfTest_Main is dropped.
    if (!failedTests.empty()) {
        Beep();
        return false;
    }
    return true;
}

}  // namespace halvo
