#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The program's title as the desktop shows it: the executable's file name up to its first dot,
// every letter after the first in lower case.
QString TitleFromExecutable(const QString& path);

// The process's one application object. It starts Qt without handing it the command line (the
// program takes no arguments), owns the forms, runs the event loop until the main form closes,
// and shows whatever escapes an event handler in the standard error box.
class TApplication : public QApplication {
    Q_OBJECT

public:
    explicit TApplication(char* programPath);
    ~TApplication() override;

    // Nothing to prepare: the program installs no start-up hook.
    void Initialize() {}

    // Creates a form of class Form owned by the application; the first one becomes the main
    // form. A form that cannot be built is reported and leaves reference null.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = nullptr;
        try {
            auto form = std::make_unique<Form>();
            reference = form.get();
            AddForm(std::move(form));
        } catch (...) {
            HandleStartupFailure(std::current_exception());
        }
    }

    // Shows the main form and runs until it closes: 0 then, 1 when there is no main form.
    int Run();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    std::string Title() const { return title_.toStdString(); }

    // Shows the error in a message box titled with the application's title.
    void HandleException(std::exception_ptr error);

private:
    void AddForm(std::unique_ptr<TForm> form);
    void HandleStartupFailure(std::exception_ptr error);

    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The running TApplication; a program built on these components must create one first.
TApplication* Application();
