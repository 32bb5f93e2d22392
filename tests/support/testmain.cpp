/*
 * Starts gtest with the shared per-test reset, creating no QApplication.
 */
#include <gtest/gtest.h>

#include "support/testenvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gravlin::testing::installtestenvironment();
    return RUN_ALL_TESTS();
}
