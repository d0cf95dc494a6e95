/*
 * Prepares the environment before QApplication exists, since Qt reads it at start-up, then runs
 * every test.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "app/fontsubstitutes.h"
#include "testenvironment.h"

int main(int argc, char **argv)
{
    PrepareTestEnvironment();
    QApplication app(argc, argv);
    FontSubstitutes::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
