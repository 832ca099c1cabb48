// The language the program speaks for a user's preferences, and a message said in it.
#include "messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table below. The name becomes the suffix of the generated test's name, so it has
// to be unique in the table and hold only letters, digits and underscores. The preferred list runs
// from most to least wanted.
struct PreferenceCase {
    const char* name;
    std::vector<std::string> preferred;
    messages::Language nearest;
};

class NearestTest : public testing::TestWithParam<PreferenceCase> {};

TEST_P(NearestTest, IsTheFirstPreferredLanguageTheCatalogueHas)
{
    EXPECT_EQ(messages::Nearest(GetParam().preferred), GetParam().nearest);
}

using enum messages::Language;
// A tag is cut at its first separator, put in lower case and compared whole with each code:
// "ru_RU.UTF-8" becomes "ru" and matches, while "rus" and "r" match nothing. "C" becomes "c",
// which is no code either, so it ends at the fallback, Languages[0], as the empty list does.
INSTANTIATE_TEST_SUITE_P(Preferences, NearestTest,
                         testing::Values(PreferenceCase{"russian_tag", {"ru-RU", "ru"}, ru},
                                         PreferenceCase{"russian_locale_name", {"ru_RU.UTF-8"}, ru},
                                         PreferenceCase{"russian_in_capitals", {"RU"}, ru},
                                         PreferenceCase{"german_gets_english", {"de-DE", "de"}, en},
                                         PreferenceCase{"russian_after_a_language_it_lacks", {"de", "ru"}, ru},
                                         PreferenceCase{"english_before_russian", {"en-US", "ru-RU"}, en},
                                         PreferenceCase{"posix_locale", {"C"}, en},
                                         PreferenceCase{"nothing_preferred", {}, en},
                                         PreferenceCase{"not_a_prefix_of_the_code", {"rus", "r"}, en}),
                         [](const testing::TestParamInfo<PreferenceCase>& info) { return info.param.name; });

TEST(FillTest, PutsEachValueInItsPlace)
{
    // Fill scans the text once and never the values it puts in, so the byte 1 inside the second
    // value comes out unchanged. A place may be used out of order and more than once.
    EXPECT_EQ(messages::Fill("\2 before \1, \2 again", {"A", "B\1"}), "B\1 before A, B\1 again");
    EXPECT_EQ(messages::Fill("no values", {"A"}), "no values");
    EXPECT_EQ(messages::Fill("\1", {""}), "");
}

// Each {name} of a message gets the value of its field, in every language, wherever the
// language puts it.
TEST(FillTest, AMessagesValuesGoWhereItsNamesAre)
{
    const messages::WrongClass message{.expected = "TLabel", .found = "TButton", .name = "Button1", .resource = "TFORM1"};
    for (const messages::Language language : messages::Languages) {
        const std::string text = message.Text(language);
        EXPECT_LT(text.find("TFORM1"), text.find("Button1")) << text;
        EXPECT_NE(text.find("TButton"), std::string::npos) << text;
        EXPECT_NE(text.find("TLabel"), std::string::npos) << text;
        // The message has four fields, so its places are bytes 1 to 4; one left in the text, or a
        // brace, would mean a name that was not replaced.
        EXPECT_EQ(text.find_first_of("\1\2\3\4{}"), std::string::npos) << text;
    }
    EXPECT_LT(message.Text(messages::Language::en).find("TButton"), message.Text(messages::Language::en).find("TLabel"));
}

// A message is said in the language chosen, and each language says it with the same names.
TEST(SpokenTest, MessagesAreSaidInTheLanguageChosen)
{
    const messages::NoComponent message{.name = "Button9", .resource = "TFORM1"};
    // Holds only while no earlier test in the process has left another language chosen.
    EXPECT_EQ(messages::Spoken(), en);
    EXPECT_EQ(message.Text(), message.Text(en));
    EXPECT_NE(message.Text(en).find("TFORM1"), std::string::npos);
    messages::Speak(ru);
    EXPECT_EQ(message.Text(), message.Text(ru));
    // Without this, the check before it would also pass if both languages had the same text.
    EXPECT_NE(message.Text(ru), message.Text(en));
    EXPECT_NE(message.Text(ru).find("TFORM1"), std::string::npos);
    EXPECT_NE(message.Text(ru).find("Button9"), std::string::npos);
    // The language is shared by the whole process, so English is put back for whatever test runs
    // next.
    messages::Speak(en);
    EXPECT_EQ(message.Text(), message.Text(en));
}

} // namespace
