#pragma once

#include "components.h"

#include <functional>
#include <utility>

// Forms built from the test resources in forms/, each named after its class, for every back
// end's tests of its forms and its application object.

class TTestForm : public TForm {
public:
    TTestForm()
        : TForm("TTestForm")
        , Label1(FindComponent<TLabel>("Label1"))
        , Button1(FindComponent<TButton>("Button1"))
        , Button2(FindComponent<TButton>("Button2"))
    {
        BindEvents({{"CountClick", [this](TObject* sender) {
                         ++clicks;
                         lastSender = sender;
                     }}});
    }

    TLabel* const Label1;
    TButton* const Button1;
    TButton* const Button2;
    int clicks = 0;
    TObject* lastSender = nullptr;
};

// A test form whose Button1 counts its clicks and, while failing, raises fault: for the tests of an
// exception that escapes a handler, and of the clicks the program takes after it.
class TFaultyForm : public TTestForm {
public:
    explicit TFaultyForm(std::function<void()> fault)
    {
        Button1->SetOnClick([this, fault = std::move(fault)](TObject*) {
            ++clicks;
            if (failing)
                fault();
        });
    }

    bool failing = true;
};

class TUnknownHandlerForm : public TForm {
public:
    TUnknownHandlerForm()
        : TForm("TUnknownHandlerForm")
    {
        BindEvents({{"CountClick", [](TObject*) {}}});
    }
};

class TMissingResourceForm : public TForm {
public:
    TMissingResourceForm()
        : TForm("TMissingResourceForm")
    {
    }
};

class TBrokenForm : public TForm {
public:
    TBrokenForm()
        : TForm("TBrokenForm")
    {
    }
};
