#pragma once

#include "application.h"

#include <QTest>

// A Qt Test main that runs the tests under the components' own application object.
#define TAPPLICATION_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char* argv[])                                                              \
    {                                                                                              \
        TApplication application(argv[0]);                                                        \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
