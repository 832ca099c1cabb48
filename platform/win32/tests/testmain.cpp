#include "toolkit.h"

#include <gtest/gtest.h>

// GoogleTest's main, with the components' own application object for the whole run.
int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argv[0]);
    return RUN_ALL_TESTS();
}
