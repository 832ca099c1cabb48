// GoogleTest in a page. Its report goes to the browser's console; when the tests have run, the
// page shows the count and its <body> carries the result (data-result="passed" or "failed") for
// whoever drives the browser.
#include <emscripten/val.h>

#include <gtest/gtest.h>

#include <string>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    const std::string summary = std::to_string(tests.successful_test_count()) + " passed, " + std::to_string(tests.failed_test_count()) + " failed";
    emscripten::val document = emscripten::val::global("document");
    emscripten::val report = document.call<emscripten::val>("createElement", std::string("p"));
    report.set("textContent", summary);
    emscripten::val body = document["body"];
    body.call<void>("append", report);
    body.call<void>("setAttribute", std::string("data-result"), std::string(result == 0 ? "passed" : "failed"));
    document.set("title", summary);
    return result;
}
