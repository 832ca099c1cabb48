#include "userinput.h"

#include <gtest/gtest.h>

namespace {

TApplication* application = nullptr;

} // namespace

TApplication& Application()
{
    return *application;
}

// GoogleTest's main, with the components' own application object for the whole run.
int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    TApplication theApplication(argv[0]);
    application = &theApplication;
    return RUN_ALL_TESTS();
}
