/*
 * Holds a table of window behaviours and plays them through a driver, checking after each step
 * what the window shows. The expected rows and sum come from the program's own array functions,
 * read in the same process, while the shown ones come from the driver as text. Checks on the
 * numbers themselves parse that text back into integers. Steps of one behaviour build on each
 * other, as the window is not reset between them, and the first step that fails ends the run with
 * a message.
 */
#include "unit1behaviour.h"

#include "elementarray.h"

#include <algorithm>
#include <exception>

namespace {

using enum Unit1Input;
using enum Unit1Shown;

const char* NameOf(Unit1Input input)
{
    switch (input) {
    case ClickButton1: return "click Button1";
    case ClickButton2: return "click Button2";
    case Tab: return "Tab";
    case ShiftTab: return "Shift+Tab";
    case Space: return "Space";
    case Return: return "Return";
    case KeypadEnter: return "keypad Enter";
    case Escape: return "Esc";
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers that
    // check enum switches can report an enumerator left out.
    return "?";
}

const char* NameOf(Unit1Shown shown)
{
    switch (shown) {
    case RowsOfTheArray: return "the rows of the array";
    case NumbersInRange: return "thirty numbers in range";
    case OtherNumbers: return "other numbers";
    case RowsAsBefore: return "the rows as before";
    case SumOfTheArray: return "the sum of the array's positive elements";
    case SumOfTheNumbersShown: return "the sum of the positive numbers shown";
    case SumAsBefore: return "the sum as before";
    case FocusOnButton1: return "the focus on Button1";
    case FocusOnButton2: return "the focus on Button2";
    case LabelsWhole: return "every label whole";
    case WindowShown: return "the window";
    }
    return "?";
}

// Formats the array at the moment of the call, so a check repeated after a fill compares with the
// new contents. Rows count from 1.
std::vector<std::string> RowsOfElements()
{
    std::vector<std::string> rows;
    for (int row = 1; row <= RowCount; ++row)
        rows.push_back(FormatRow(row));
    return rows;
}

// Adds up the numbers it is given and not the array, so the sum label can be checked against the
// rows on screen. No positive number gives 0.
int SumOfPositive(const std::vector<int>& numbers)
{
    int sum = 0;
    for (int number : numbers)
        sum += number > 0 ? number : 0;
    return sum;
}

} // namespace

const std::vector<Unit1Behaviour>& Unit1Behaviours()
{
    // Order matters within a row. In the last one the focus begins on Button1, so Space fills; Tab
    // moves to Button2, where Return sums; Tab goes back to Button1, where keypad Enter fills
    // again; the final Tab ends on Button2.
    static const std::vector<Unit1Behaviour> behaviours{
        {"a fill shows three rows of ten numbers in -100..100, each row whole",
         {{{ClickButton1}, {RowsOfTheArray, NumbersInRange, LabelsWhole}}}},
        {"a fill leaves the sum shown",
         {{{ClickButton2}, {SumOfTheArray}}, {{ClickButton1}, {RowsOfTheArray, NumbersInRange, SumAsBefore}}}},
        {"a second fill shows other numbers and still leaves the sum",
         {{{ClickButton1}, {RowsOfTheArray}}, {{ClickButton1}, {RowsOfTheArray, OtherNumbers, SumAsBefore}}}},
        {"the sum is that of the positive numbers shown, again on a second click",
         {{{ClickButton1}, {RowsOfTheArray}},
          {{ClickButton2}, {SumOfTheNumbersShown, LabelsWhole}},
          {{ClickButton2}, {SumOfTheNumbersShown, SumAsBefore}}}},
        {"the focus starts on Button1, Tab and Shift+Tab move it between the buttons",
         {{{}, {FocusOnButton1}}, {{Tab}, {FocusOnButton2}}, {{Tab}, {FocusOnButton1}}, {{ShiftTab}, {FocusOnButton2}}}},
        // Esc is followed by a key that does something, so that a back end whose input arrives
        // later has something to wait for before it looks.
        {"Space and Enter click the focused button, Esc does nothing",
         {{{Space}, {RowsOfTheArray, NumbersInRange}},
          {{Tab, Return}, {SumOfTheArray}},
          {{Tab, KeypadEnter}, {OtherNumbers}},
          {{Escape, Tab}, {RowsAsBefore, SumAsBefore, FocusOnButton2, WindowShown}}}},
    };
    return behaviours;
}

// One step is enough: the focus behaviour counts by its first step already, which sends nothing
// but looks at the focus.
bool NeedsKeyboard(const Unit1Behaviour& behaviour)
{
    return std::ranges::any_of(behaviour.steps, [](const Unit1Step& step) {
        const bool keys = std::ranges::any_of(step.inputs, [](Unit1Input input) { return input != ClickButton1 && input != ClickButton2; });
        const bool focus = std::ranges::any_of(step.shown, [](Unit1Shown shown) { return shown == FocusOnButton1 || shown == FocusOnButton2; });
        return keys || focus;
    });
}

std::string RunBehaviour(const Unit1Behaviour& behaviour, Unit1Driver& driver)
{
    for (std::size_t index = 0; index < behaviour.steps.size(); ++index) {
        const Unit1Step& step = behaviour.steps[index];
        // Taken anew for each step and ahead of its inputs, so "before" means the end of the
        // previous step, not the start of the behaviour.
        const std::vector<std::string> rowsBefore = driver.Rows();
        const std::string sumBefore = driver.Sum();
        for (Unit1Input input : step.inputs)
            driver.Send(input);

        // Asks the driver afresh on each call, because the wait may repeat it while input is still
        // arriving.
        const auto holds = [&](Unit1Shown shown) {
            switch (shown) {
            case RowsOfTheArray: return driver.Rows() == RowsOfElements();
            case NumbersInRange: {
                const std::vector<int> numbers = NumbersIn(driver.Rows());
                // The count must be tested too: unreadable rows give an empty list, for which
                // all_of alone would be true.
                return numbers.size() == ElementCount
                    && std::ranges::all_of(numbers, [](int number) { return number >= MinElement && number <= MaxElement; });
            }
            case OtherNumbers: return NumbersIn(driver.Rows()) != NumbersIn(rowsBefore);
            case RowsAsBefore: return driver.Rows() == rowsBefore;
            case SumOfTheArray: return driver.Sum() == std::to_string(SumPositive());
            case SumOfTheNumbersShown: return driver.Sum() == std::to_string(SumOfPositive(NumbersIn(driver.Rows())));
            case SumAsBefore: return driver.Sum() == sumBefore;
            case FocusOnButton1: return driver.Focused() == "Button1";
            case FocusOnButton2: return driver.Focused() == "Button2";
            case LabelsWhole: return driver.LabelsWhole();
            case WindowShown: return driver.WindowShown();
            }
            return false;
        };
        // All conditions must hold in the same look at the window.
        if (driver.WaitFor([&] { return std::ranges::all_of(step.shown, holds); }))
            continue;

        std::string failure = "step " + std::to_string(index + 1) + " (";
        for (Unit1Input input : step.inputs)
            failure += std::string(input == step.inputs.front() ? "" : ", ") + NameOf(input);
        failure += "): not";
        for (Unit1Shown shown : step.shown) {
            // Evaluated again once the wait has given up, so the message names what is lacking at
            // that point.
            if (!holds(shown))
                failure += std::string(" ") + NameOf(shown) + ";";
        }
        failure += " the rows show";
        for (const std::string& row : driver.Rows())
            failure += " [" + row + "]";
        return failure + ", the sum [" + driver.Sum() + "], the focus on [" + driver.Focused() + "]";
    }
    return {};
}

std::vector<int> NumbersIn(const std::vector<std::string>& rows)
{
    std::vector<int> numbers;
    for (const std::string& row : rows) {
        std::size_t start = 0;
        for (;;) {
            // For the last piece end is npos, and substr cuts the oversized length to the rest of
            // the row.
            const std::size_t end = row.find(RowSeparator, start);
            const std::string piece = row.substr(start, end - start);
            try {
                numbers.push_back(std::stoi(piece));
            } catch (const std::exception&) {
                return {};
            }
            // Writing the number back catches what stoi lets through: "05" and "5x" both parse as
            // 5, but "5" differs from either.
            if (std::to_string(numbers.back()) != piece)
                return {};
            if (end == std::string::npos)
                break;
            start = end + RowSeparator.size();
        }
    }
    return numbers;
}
