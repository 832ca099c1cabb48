// GoogleTest in a page. Its report goes to the console and into the page; when the tests have
// run, the page's title gives the count and its <body> carries the exit code (data-exit-code)
// for whoever drives the browser.
#include <emscripten/val.h>

#include <gtest/gtest.h>

#include <string>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    emscripten::val document = emscripten::val::global("document");
    document.set("title", std::to_string(tests.successful_test_count()) + " passed, " + std::to_string(tests.failed_test_count()) + " failed");
    document["body"].call<void>("setAttribute", std::string("data-exit-code"), std::to_string(result));
    return result;
}
