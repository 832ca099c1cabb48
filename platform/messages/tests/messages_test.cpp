// The language the program speaks for a user's preferences, and a message said in it.
#include "messages.h"
#include "nearestcases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct PreferenceCase {
    std::string name;
    std::vector<std::string> preferred;
    std::string nearest;
};

// A failure names its row, not the row's bytes.
void PrintTo(const PreferenceCase& row, std::ostream* out)
{
    *out << row.name;
}

// The rows of nearest_cases.tsv: name, the languages preferred (separated by spaces), the code of
// the language chosen, separated by tabs; '#' starts a comment line.
std::vector<PreferenceCase> ReadPreferenceCases(std::string_view table)
{
    std::vector<PreferenceCase> cases;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with('#'))
            continue;
        std::istringstream fields(line);
        PreferenceCase row;
        std::string preferred;
        if (!std::getline(fields, row.name, '\t') || !std::getline(fields, preferred, '\t') || !std::getline(fields, row.nearest)
            || row.name.empty() || row.nearest.empty())
            throw std::invalid_argument("nearest_cases.tsv: not three fields separated by tabs: " + line);
        std::istringstream tags(preferred);
        for (std::string tag; tags >> tag;)
            row.preferred.push_back(tag);
        cases.push_back(std::move(row));
    }
    return cases;
}

class NearestTest : public testing::TestWithParam<PreferenceCase> {};

TEST_P(NearestTest, IsTheFirstPreferredLanguageTheCatalogueHas)
{
    EXPECT_EQ(messages::Code(messages::Nearest(GetParam().preferred)), GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(Preferences, NearestTest, testing::ValuesIn(ReadPreferenceCases(NearestCases)),
                         [](const testing::TestParamInfo<PreferenceCase>& info) { return info.param.name; });

using enum messages::Language;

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
