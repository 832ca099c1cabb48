// A page whose handlers throw, to show the error box in a browser and that the page goes on:
// each click first writes the button's name and the number of clicks so far into Label1, then
// Button1's handler throws a std::runtime_error and Button2's something that is no exception class.
#include "components.h"

#include <stdexcept>
#include <string>

namespace {

class TTestForm : public TForm {
public:
    TTestForm()
        : TForm("TTestForm")
        , Label1(FindComponent<TLabel>("Label1"))
        , Button1(FindComponent<TButton>("Button1"))
        , Button2(FindComponent<TButton>("Button2"))
    {
        BindEvents({{"CountClick", [this](TObject* sender) {
                         Count(sender);
                         throw std::runtime_error("Out of paper.");
                     }}});
        Button2->SetOnClick([this](TObject* sender) {
            Count(sender);
            throw 42;
        });
    }

    TLabel* const Label1;
    TButton* const Button1;
    TButton* const Button2;

private:
    void Count(TObject* sender)
    {
        Label1->SetCaption(sender->Name() + " " + std::to_string(++clicks_));
    }

    int clicks_ = 0;
};

TTestForm* TestForm = nullptr;

} // namespace

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.Initialize();
    application.CreateForm(TestForm);
    return application.Run();
}
