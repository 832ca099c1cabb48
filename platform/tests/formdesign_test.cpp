// The rules of the form resource, the same cases for every back end: each reads the fixtures in
// forms/ with its own XML parser (see fixtureform.h) and must arrive at the same design or the
// same complaint.
#include "fixtureform.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> StandIns{"Liberation Sans", "Arimo"};

DesignFont Designed(int pixelHeight, bool bold)
{
    DesignFont font = DesignFontFor("MS Sans Serif", 0, bold);
    font.pixelHeight = pixelHeight;
    return font;
}

// A message's own words, around the values each back end fills in its own way (the resource's
// path, the system's reason), and a part of those values.
constexpr std::string_view Value = "\x01";
std::vector<std::string> WordsOf(const std::string& message, std::string part)
{
    std::vector<std::string> words{std::move(part)};
    for (std::size_t at = 0, value; at < message.size(); at = value + Value.size()) {
        value = std::min(message.find(Value, at), message.size());
        if (value > at)
            words.push_back(message.substr(at, value - at));
    }
    return words;
}

struct FormCase {
    const char* name;
    const char* resource;
    std::optional<FormDesign> expected;   // the design read, or
    std::vector<std::string> errorParts;  // what the complaint must say
};

std::vector<FormCase> Cases()
{
    using enum ComponentClass;
    FormDesign test;
    test.className = "TTestForm";
    test.name = "TestForm";
    test.caption = "Test form";
    test.bounds = {30, 40, 400, 300};
    test.components = {
        {Label, "Label1", {10, 200, 5, 16}, {}, "", ""},
        {Button, "Button1", {20, 20, 100, 30}, {}, "Count", "CountClick"},
        {Button, "Button2", {300, 100, 80, 30}, {}, "Unbound", ""},
    };
    test.tabOrder = {"Button1", "Button2"};

    FormDesign fonts;
    fonts.className = "TFontsForm";
    fonts.name = "FontsForm";
    fonts.caption = "Шрифты";
    fonts.bounds = {0, 0, 320, 200};
    fonts.font = Designed(11, false);
    DesignFont otherFamily;
    otherFamily.family = "DejaVu Serif";
    otherFamily.pixelHeight = 13;
    fonts.components = {
        {Label, "Inherited", {8, 8, 5, 13}, Designed(11, false), "  blanks kept  ", ""},
        {Label, "Large", {8, 40, 5, 20}, Designed(16, true), "", ""},
        {Label, "OtherFamily", {8, 70, 5, 16}, otherFamily, "", ""},
        {Button, "First", {8, 100, 90, 30}, Designed(11, false), "<b>First</b>", ""},
        {Button, "Second", {108, 100, 90, 30}, Designed(13, true), "Second", ""},
    };
    fonts.tabOrder = {"Second", "First"};

    return {
        {"components, captions, bindings and position", "TTESTFORM", test, {}},
        {"fonts, blanks, markup as text and tab order", "TFONTSFORM", fonts, {}},
        {"handler names are read, not judged", "TUNKNOWNHANDLERFORM", std::nullopt, {}},
        {"a resource the program does not have", "TMISSINGFORM", std::nullopt, WordsOf(messages::CannotOpenFormResource{.reason = Value, .resource = Value}.Text(), "TMISSINGFORM")},
        {"not XML", "TBROKENFORM", std::nullopt, WordsOf(messages::CannotLoadFormResource{.reason = Value, .resource = Value}.Text(), "TBROKENFORM")},
        {"XML but not a form", "TNOTAFORM", std::nullopt, {"TNOTAFORM", "not a form", "<html>"}},
        {"a number that is not one", "TBADNUMBERFORM", std::nullopt, {"TBADNUMBERFORM", "two hundred"}},
        {"an element that is missing, named by its parent", "TNORECTFORM", std::nullopt,
         {"TNORECTFORM", messages::MissingElement{.child = "rect", .parent = "property name=\"geometry\""}.Text()}},
        {"a class the layer does not have", "TUNKNOWNCLASSFORM", std::nullopt, {"TUNKNOWNCLASSFORM", "Button1 is a QLineEdit"}},
        {"a tab stop that is no button", "TBADTABORDERFORM", std::nullopt, {"TBADTABORDERFORM", "tab order names Label1"}},
    };
}

class FormDesignTest : public testing::TestWithParam<FormCase> {};

} // namespace

TEST_P(FormDesignTest, ReadsTheDesignOrSaysWhatIsWrong)
{
    const FormCase& form = GetParam();
    std::string error;
    std::optional<FormDesign> read;
    try {
        read = LoadFixtureDesign(form.resource);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    if (form.errorParts.empty()) {
        ASSERT_EQ(error, "");
        if (form.expected) {
            EXPECT_EQ(*read, *form.expected);
        }
    } else {
        for (const std::string& part : form.errorParts)
            EXPECT_NE(error.find(part), std::string::npos) << "\"" << part << "\" not in \"" << error << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FormDesignTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.resource); });

// The designed family is drawn with its metric twin and spaced out to the designed widths, the
// same at every size and weight, since the twin runs narrow by the same share throughout; every
// other family is left to the toolkit.
TEST(DesignFontFor, StandsInOnlyForTheDesignedFamily)
{
    const DesignFont designed = DesignFontFor("MS Sans Serif", 8, true);
    EXPECT_EQ(designed.family, "MS Sans Serif");
    EXPECT_EQ(designed.standIns, StandIns);
    EXPECT_EQ(designed.pixelHeight, 11);
    EXPECT_TRUE(designed.bold);
    EXPECT_GT(designed.letterSpacing, 0);
    for (const auto& [pointSize, bold] : {std::pair{8, false}, std::pair{10, true}, std::pair{12, false}})
        EXPECT_EQ(DesignFontFor("MS Sans Serif", pointSize, bold).letterSpacing, designed.letterSpacing) << pointSize << " pt";

    const DesignFont other = DesignFontFor("DejaVu Serif", 12, false);
    EXPECT_TRUE(other.standIns.empty());
    EXPECT_EQ(other.letterSpacing, 0);
    EXPECT_EQ(other.pixelHeight, 16);
    EXPECT_EQ(DesignFontFor("", 0, false).pixelHeight, 0);
}

// Every button the resource binds gets the handler of that name; a name the form's table lacks
// stops the form from being built, whichever back end builds it.
TEST(BoundHandlers, BindEachNamedHandlerAndRefuseUnknownNames)
{
    const std::map<std::string, int, std::less<>> handlers{{"CountClick", 7}, {"Unused", 8}};
    const std::vector<std::pair<std::string, int>> expected{{"Button1", 7}};
    EXPECT_EQ(BoundHandlers(LoadFixtureDesign("TTESTFORM"), handlers, "TTESTFORM"), expected);

    const FormDesign misspelt = LoadFixtureDesign("TUNKNOWNHANDLERFORM");
    try {
        BoundHandlers(misspelt, handlers, "/forms/TUNKNOWNHANDLERFORM");
        FAIL() << "an unknown handler name was accepted";
    } catch (const std::runtime_error& error) {
        const messages::UnknownHandler unknown{.event = "Button1.OnClick", .handler = "CountClik", .resource = "/forms/TUNKNOWNHANDLERFORM"};
        EXPECT_EQ(error.what(), unknown.Text());
    }
}

// The document order follows the designed places, not the order the resource made the components
// in; the buttons keep the tab order among the places buttons take.
TEST(DocumentOrder, ReadsByPlaceAndKeepsTheTabOrderAmongTabStops)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        // Made label first, placed below both buttons.
        {"TTESTFORM", {"Button1", "Button2", "Label1"}},
        // Two buttons side by side, tabbed right to left.
        {"TFONTSFORM", {"Inherited", "Large", "OtherFamily", "Second", "First"}},
    };
    for (const auto& [resource, expected] : cases) {
        const FormDesign design = LoadFixtureDesign(resource);
        std::vector<std::string> names;
        for (const ComponentDesign* component : DocumentOrder(design))
            names.push_back(component->name);
        EXPECT_EQ(names, expected) << resource;
    }
}
