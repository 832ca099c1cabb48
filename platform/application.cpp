#include "application.h"

#include "form.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

namespace {

// The program's icon: a resource folder holding the picture in one or more sizes.
const QString IconResource = QStringLiteral(":/MAINICON");

QIcon ProgramIcon()
{
    QIcon icon;
    const QDir images(IconResource);
    for (const QString& image : images.entryList(QDir::Files))
        icon.addFile(images.filePath(image));
    return icon;
}

// Qt keeps references to argc and argv for the whole run, so they live here.
int argumentCount = 1;
char* arguments[] = {nullptr, nullptr};

char** ProgramPathOnly(char* programPath)
{
    arguments[0] = programPath;
    return arguments;
}

QString Describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

} // namespace

QString TitleFromExecutable(const QString& path)
{
    const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(char* programPath)
    : QApplication(argumentCount, ProgramPathOnly(programPath))
    , title_(TitleFromExecutable(applicationFilePath()))
{
    // The application name becomes the class of WM_CLASS and the desktop file's name the Wayland
    // app id, so the desktop groups the window under this program.
    setApplicationName(title_);
    setDesktopFileName(QFileInfo(applicationFilePath()).fileName());
    setWindowIcon(ProgramIcon());
    // Only the main form's closing ends the run, not an error box's.
    setQuitOnLastWindowClosed(false);
}

// Forms go before the QApplication they belong to.
TApplication::~TApplication() = default;

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    if (forms_.empty())
        connect(form.get(), &TForm::Closed, this, &QCoreApplication::quit);
    forms_.push_back(std::move(form));
}

int TApplication::Run()
{
    if (!MainForm())
        return 1;
    MainForm()->show();
    return exec();
}

void TApplication::HandleException(std::exception_ptr error)
{
    QMessageBox::critical(activeWindow(), title_, Describe(error));
}

void TApplication::HandleStartupFailure(std::exception_ptr error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(title_), qPrintable(Describe(error)));
    HandleException(error);
}

TApplication* Application()
{
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    if (!application)
        qFatal("No TApplication has been created.");
    return application;
}
