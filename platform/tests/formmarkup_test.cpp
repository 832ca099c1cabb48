// What the build writes into a page from a form: text that stays text, names that stay names in
// the style sheet, and lengths as CSS reads them.
#include "formmarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The common starting point: two buttons with the form's own font, of which the tab order names
// just Button1. Tests change the one property they are about.
FormDesign TwoButtonForm()
{
    FormDesign form;
    form.name = "Form1";
    form.caption = "Form1";
    form.bounds = {0, 0, 300, 200};
    form.font = DesignFontFor("MS Sans Serif", 8, false);
    ComponentDesign button{ComponentClass::Button, "Button1", {10, 20, 100, 30}, form.font, "OK", ""};
    // Two copies, so Button2 shares Button1's place, font and caption until a test alters it.
    form.components = {button, button};
    form.components[1].name = "Button2";
    form.tabOrder = {"Button1"};
    return form;
}

TEST(FormMarkup, CaptionsAreTextNeverMarkup)
{
    FormDesign form = TwoButtonForm();
    form.caption = "A \"form\" & <b>";
    // The caption already holds an entity: its ampersand must be escaped again, giving &amp;amp;,
    // or the page would show a bare & instead of the text as designed.
    form.components[0].caption = "<img src=x onerror=alert(1)>&amp;";
    const std::string markup = FormMarkup(form);
    EXPECT_EQ(markup.find("<img"), std::string::npos) << markup;
    EXPECT_NE(markup.find(">&lt;img src=x onerror=alert(1)&gt;&amp;amp;</button>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("aria-label=\"A &quot;form&quot; &amp; &lt;b&gt;\""), std::string::npos) << markup;
    EXPECT_EQ(FormTitle(form), "A &quot;form&quot; &amp; &lt;b&gt;");
}

TEST(FormMarkup, AButtonOutsideTheTabOrderTakesNoFocusFromTab)
{
    const std::string markup = FormMarkup(TwoButtonForm());
    // The > straight after type="button" proves that Button1 gets no tabindex.
    EXPECT_NE(markup.find("data-name=\"Button1\" type=\"button\">"), std::string::npos) << markup;
    EXPECT_NE(markup.find("data-name=\"Button2\" type=\"button\" tabindex=\"-1\">"), std::string::npos) << markup;
}

// A screen reader hears a label's new text through the form's one status region, the last thing
// in it, and never from a label of its own as well: it says live regions that change together in
// the order their events reach it, not the order they were set. The region is a plain <div> made
// live and read whole, not a role="status": Orca 48 drops a status bar's text that comes within a
// tenth of a second of the labels' (docs/desktops.md).
TEST(FormMarkup, TheFormHasOneStatusRegionAndNoComponentIsALiveRegion)
{
    FormDesign form = TwoButtonForm();
    form.components[0].componentClass = ComponentClass::Label;
    const std::string markup = FormMarkup(form);
    const std::string region
        = "<div class=\"" + std::string(AnnouncementClass) + "\" aria-live=\"polite\" aria-atomic=\"true\"></div>\n</main>\n";
    EXPECT_TRUE(markup.ends_with(region)) << markup;
    EXPECT_EQ(markup.find("aria-live"), markup.rfind("aria-live")) << markup;
    for (const std::string_view role : { "role=\"status\"", "role=\"alert\"", "role=\"log\"" })
        EXPECT_EQ(markup.find(role), std::string::npos) << markup;
}

// The start tag of the named component's element.
std::string StartTag(const std::string& markup, const std::string& name)
{
    const std::size_t named = markup.find("data-name=\"" + name + "\"");
    if (named == std::string::npos)
        return {};
    const std::size_t start = markup.rfind('<', named);
    return markup.substr(start, markup.find('>', named) + 1 - start);
}

// Every kind, asked what it is: the page's early.js holds the clicks on <button>s until the
// program is ready, and Tab skips a tab stop that the form's tab order leaves out.
TEST(FormMarkup, EveryKindIsAButtonOnlyIfClickedAndLeftOutOfTabOnlyIfATabStop)
{
    for (int value = 0; IsComponentClass(value); ++value) {
        const auto componentClass = static_cast<ComponentClass>(value);
        const ComponentTraits& traits = TraitsOf(componentClass);
        FormDesign form = TwoButtonForm();
        for (ComponentDesign& component : form.components)
            component.componentClass = componentClass;
        if (!traits.tabStop)
            form.tabOrder.clear();
        const std::string markup = FormMarkup(form);
        const std::string placed = StartTag(markup, "Button1");
        const std::string left = StartTag(markup, "Button2");
        EXPECT_EQ(placed.starts_with("<button "), traits.clicked) << traits.name << ": " << markup;
        // A kind that takes no focus has no place in the tab order, and no tabindex to give it one.
        EXPECT_EQ(placed.find("tabindex"), std::string::npos) << traits.name << ": " << markup;
        EXPECT_EQ(left.find("tabindex=\"-1\"") != std::string::npos, traits.tabStop) << traits.name << ": " << markup;
    }
}

// name, letter spacing of the component's font, what its rule must hold
struct RuleCase {
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* what;
    std::string name;
    double letterSpacing;
    // A fragment to find in the sheet, not the whole sheet.
    std::string expected;
};

class FormStyleSheetRule : public testing::TestWithParam<RuleCase> {};

TEST_P(FormStyleSheetRule, SaysWhereAndHow)
{
    FormDesign form = TwoButtonForm();
    form.components[1].name = GetParam().name;
    // The form's font keeps its spacing, so a different value here makes the two fonts differ.
    form.components[1].font.letterSpacing = GetParam().letterSpacing;
    const std::string sheet = FormStyleSheet(form);
    EXPECT_NE(sheet.find(GetParam().expected), std::string::npos) << sheet;
}

// The first rule ends right after the height: a font equal to the form's adds no declarations, so
// 0.625 has to match what DesignFontFor gives. A differing spacing of 0 is still written out,
// since letter-spacing is inherited in CSS and the button would otherwise take the form's. 1/64
// must appear with all its digits, unrounded.
INSTANTIATE_TEST_SUITE_P(Cases, FormStyleSheetRule,
                         testing::Values(RuleCase{"same_font_as_the_form", "Button2", 0.625,
                                                  ".TForm[data-name=Form1]>[data-name=Button2]{left:10px;top:20px;width:100px;height:30px}"},
                                         RuleCase{"a_name_that_is_no_identifier", "a\"b\\c", 0.625, "[data-name=\"a\\\"b\\\\c\"]{"},
                                         RuleCase{"a_spacing_of_1_64_px", "Button2", 1.0 / 64, ";letter-spacing:0.015625px}"},
                                         RuleCase{"no_spacing", "Button2", 0, ";letter-spacing:0px}"},
                                         RuleCase{"a_negative_spacing", "Button2", -1.5, ";letter-spacing:-1.5px}"}),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.what); });

} // namespace
