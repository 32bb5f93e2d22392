// Test main of the suites that draw or show widgets: Qt runs on its offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/testenvironment.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    gravlin::testing::installtestenvironment();
    return RUN_ALL_TESTS();
}
