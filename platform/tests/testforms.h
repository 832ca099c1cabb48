#pragma once

#include "form.h"
#include "label.h"

// Forms built from the test resources in forms/, each named after its class.

class TTestForm : public TForm {
    Q_OBJECT

public:
    TTestForm()
        : TForm(staticMetaObject)
        , Label1(FindComponent<TLabel>("Label1"))
        , Button1(FindComponent<TButton>("Button1"))
        , Button2(FindComponent<TButton>("Button2"))
    {
        BindEvents({{QStringLiteral("CountClick"), [this](QObject* sender) {
                         ++clicks;
                         lastSender = sender;
                     }}});
    }

    using TForm::FindComponent;

    TLabel* const Label1;
    TButton* const Button1;
    TButton* const Button2;
    int clicks = 0;
    QObject* lastSender = nullptr;
};

class TUnknownHandlerForm : public TForm {
    Q_OBJECT

public:
    TUnknownHandlerForm()
        : TForm(staticMetaObject)
    {
        BindEvents({{QStringLiteral("CountClick"), [](QObject*) {}}});
    }
};

class TMissingResourceForm : public TForm {
    Q_OBJECT

public:
    TMissingResourceForm()
        : TForm(staticMetaObject)
    {
    }
};

class TBrokenForm : public TForm {
    Q_OBJECT

public:
    TBrokenForm()
        : TForm(staticMetaObject)
    {
    }
};
