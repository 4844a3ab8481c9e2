// Test entry for the suites without Qt.
#include <gtest/gtest.h>

#include "MessageCapture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallFailingHandlers();
    return RUN_ALL_TESTS();
}
