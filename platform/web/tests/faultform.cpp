// A page whose handlers throw, to show the error box in a browser and that the page goes on:
// each click first writes the button's name and the number of clicks so far into Label1, then
// Button1's handler throws a std::runtime_error and Button2's something that is no exception class.
#include "components.h"
#include "testforms.h"

#include <stdexcept>
#include <string>

namespace {

TTestForm* TestForm = nullptr;

void Count(TObject* sender)
{
    TestForm->Label1->SetCaption(sender->Name() + " " + std::to_string(++TestForm->clicks));
}

} // namespace

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.Initialize();
    application.CreateForm(TestForm);
    if (TestForm) {
        TestForm->Button1->SetOnClick([](TObject* sender) {
            Count(sender);
            throw std::runtime_error("Out of paper.");
        });
        TestForm->Button2->SetOnClick([](TObject* sender) {
            Count(sender);
            throw 42;
        });
    }
    return application.Run();
}
