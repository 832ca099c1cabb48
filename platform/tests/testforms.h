#pragma once

#include "components.h"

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
