#pragma once

#include <functional>
#include <string>
#include <vector>

// What the exercise's window must do, said once for every back end: a table of behaviours, each a
// few steps of what a person does and what the window then shows. Each back end's window tests
// (platform/NAME/ui/tests/) run every row through a Unit1Driver of their own, which sends the
// toolkit real clicks and keys and reads back what its window shows. What only one toolkit can
// tell (pixels, fonts, accessibility, densities) stays in that back end's tests.

// What a person does: a click on a button, or a key on the window.
enum class Unit1Input { ClickButton1, ClickButton2, Tab, ShiftTab, Space, Return, KeypadEnter, Escape };

// What the window shows after a step; "before" is what it showed just before the step's input.
enum class Unit1Shown {
    RowsOfTheArray,       // the three rows show the array as it now is, as FormatRow writes it
    NumbersInRange,       // they show ElementCount numbers written plainly, each in MinElement..MaxElement
    OtherNumbers,         // and not the numbers they showed before
    RowsAsBefore,         // the rows as they were before
    SumOfTheArray,        // the sum shown is SumPositive() of the array
    SumOfTheNumbersShown, // the sum shown is that of the positive numbers the rows show
    SumAsBefore,          // the sum as it was before
    FocusOnButton1,       // the keyboard focus is on Button1
    FocusOnButton2,       // ... on Button2
    LabelsWhole,          // every label shows its text whole, on one line
    WindowShown,          // the window is still shown
};

// One step: the inputs in order (none: the window as it is), then what it must show.
struct Unit1Step {
    std::vector<Unit1Input> inputs;
    std::vector<Unit1Shown> shown;
};

// A behaviour of the window: its name and its steps, run on a window just shown and active.
struct Unit1Behaviour {
    std::string name;
    std::vector<Unit1Step> steps;
};

// The table.
const std::vector<Unit1Behaviour>& Unit1Behaviours();

// Whether a behaviour types or looks at the keyboard focus, which a platform that activates no
// window (Qt's on a headless Wayland compositor) cannot give.
bool NeedsKeyboard(const Unit1Behaviour& behaviour);

// A back end's hands and eyes on the window.
class Unit1Driver {
public:
    virtual ~Unit1Driver() = default;
    virtual void Send(Unit1Input input) = 0;
    // Label1, Label2 and Label3 as they are shown, in UTF-8.
    virtual std::vector<std::string> Rows() const = 0;
    // Label4 as it is shown.
    virtual std::string Sum() const = 0;
    // The name of the component with the keyboard focus, or empty.
    virtual std::string Focused() const = 0;
    virtual bool LabelsWhole() const = 0;
    virtual bool WindowShown() const = 0;
    // Waits until the condition holds, as long as input may take to arrive: whether it held.
    virtual bool WaitFor(const std::function<bool()>& condition) = 0;
};

// Runs a behaviour through a driver, step by step: empty when the window showed all it should,
// else the first step it did not, what it lacked and what it showed.
std::string RunBehaviour(const Unit1Behaviour& behaviour, Unit1Driver& driver);

// The numbers the rows show; empty when any piece of a row is not a number written plainly.
std::vector<int> NumbersIn(const std::vector<std::string>& rows);
