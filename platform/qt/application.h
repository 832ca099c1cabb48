#pragma once

#include "applicationbase.h"

#include <QApplication>
#include <QTranslator>

// The process's one application object on Qt. It starts Qt without handing it the command line
// (the program takes no arguments) and runs the event loop until the main form closes.
class TApplication : public QApplication, public ApplicationBase {
    Q_OBJECT

public:
    explicit TApplication(char* programPath);
    // The forms go before the QApplication they belong to.
    ~TApplication() override;

    // Shows the main form and runs until it closes: 0 then, 1 when there is no main form.
    int Run();

private:
    QTranslator toolkitWords_;
};

// The running TApplication; a program built on these components must create one first.
TApplication* Application();
