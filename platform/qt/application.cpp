#include "application.h"

#include "form.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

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

// While Qt starts, its platform warnings are held back: if no display can be opened the user gets
// one plain line and exit code 1 instead of Qt's advice about reinstalling and an abort; if Qt
// starts, the held warnings are passed on.
QtMessageHandler outerHandler = nullptr;
QString startingProgram;

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;

QString DisplayInUse()
{
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (qEnvironmentVariableIsSet(variable))
            return QStringLiteral("%1=\"%2\"").arg(QLatin1String(variable), qEnvironmentVariable(variable));
    }
    return QStringLiteral("DISPLAY is not set");
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: could not open a display (%s): start the program from a desktop session\n",
                     qPrintable(startingProgram), qPrintable(DisplayInUse()));
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        heldMessages.append({type, context.file, context.function, context.category, context.line, message});
    else
        outerHandler(type, context, message);
}

char** StartQt(char* programPath)
{
    arguments[0] = programPath;
    startingProgram = TitleFromExecutable(QString::fromLocal8Bit(programPath));
    outerHandler = qInstallMessageHandler(StartupMessageHandler);
    return arguments;
}

void QtStarted()
{
    qInstallMessageHandler(outerHandler);
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(), held.category.constData());
        outerHandler(held.type, context, held.text);
    }
    heldMessages.clear();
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
    : QApplication(argumentCount, StartQt(programPath))
    , title_(TitleFromExecutable(applicationFilePath()))
{
    QtStarted();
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
