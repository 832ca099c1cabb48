// What the application object says on every back end: its title, taken from the executable's
// path (the first letter as it is, the rest lowered by the toolkit's own rules), and the text of an exception that escaped a handler.
#include "applicationbase.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, IsTheExecutableNameUpToItsFirstDot)
{
    EXPECT_EQ(TitleFromExecutable(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, TitleTest,
                         testing::Values(TitleCase{"plain_name", "/usr/bin/arraysum", "arraysum"},
                                         TitleCase{"capital_first", "/opt/Project1", "Project1"},
                                         TitleCase{"later_capitals_lowered", "build/MyARRAY", "Myarray"},
                                         TitleCase{"extension_dropped", "C:/apps/Project1.exe", "Project1"},
                                         TitleCase{"first_dot_only", "./arr.sum.v2", "arr"},
                                         TitleCase{"no_directory", "Arraysum", "Arraysum"},
                                         TitleCase{"cyrillic", "/usr/bin/МАССИВ", "Массив"},
                                         TitleCase{"cyrillic_first_letter_kept", "/usr/bin/мАССИВ", "массив"},
                                         TitleCase{"nothing_before_the_dot", "/usr/bin/.hidden", ""}),
                         [](const testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

TEST(DescribeTest, SaysWhatAnExceptionSaysOrThatItIsUnknown)
{
    const auto describe = [](const std::function<void()>& fault) {
        try {
            fault();
        } catch (...) {
            return Describe(std::current_exception());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(describe([] { throw std::runtime_error("Out of paper."); }), "Out of paper.");
    EXPECT_EQ(describe([] { throw 42; }), messages::UnknownError{}.Text());
}

} // namespace
