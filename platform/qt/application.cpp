#include "application.h"

#include "backend.h"
#include "form.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's icon: a resource folder holding the picture in one or more sizes.
const QString IconResource = QStringLiteral(":/MAINICON");

// The program's desktop entry, built in under its installed name.
const QString DesktopEntryResource = QStringLiteral(":/applications");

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

// While Qt starts, its messages are held back. If it cannot reach a display the user gets one
// plain line and exit code 1 instead of Qt's advice about reinstalling and an abort; if it fails
// for any other reason, Qt's messages say why, followed by one line and exit code 1; if it starts,
// the held messages are passed on.
QtMessageHandler outerHandler = nullptr;
QString startingProgram;

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;

// How a platform plugin says that the display it was to use cannot be reached, and the variable
// naming that display.
struct DisplayPlugin {
    QLatin1StringView unreachable;
    const char* variable;
};
constexpr DisplayPlugin DisplayPlugins[] = {
    {QLatin1StringView("could not connect to display"), "DISPLAY"},
    {QLatin1StringView("Failed to create wl_display"), "WAYLAND_DISPLAY"},
};
// How Qt says that a platform plugin it was asked for is not installed.
constexpr QLatin1StringView MissingPlugin("Could not find the Qt platform plugin");

// The displays the platform plugins could not reach, as "DISPLAY=\":1\"" or "DISPLAY is not set";
// empty when a plugin was missing or none of them said so, since then the display is not the
// cause.
QStringList UnreachableDisplays()
{
    QStringList displays;
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        if (held.text.startsWith(MissingPlugin))
            return {};
        for (const DisplayPlugin& plugin : DisplayPlugins) {
            if (!held.text.startsWith(plugin.unreachable))
                continue;
            const QLatin1StringView variable(plugin.variable);
            displays.append(qEnvironmentVariableIsSet(plugin.variable)
                ? QStringLiteral("%1=\"%2\"").arg(variable, qEnvironmentVariable(plugin.variable))
                : QStringLiteral("%1 is not set").arg(variable));
        }
    }
    return displays;
}

void PassOnHeldMessages()
{
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(), held.category.constData());
        outerHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}

[[noreturn]] void FailToStart()
{
    const QStringList displays = UnreachableDisplays();
    if (!displays.isEmpty()) {
        std::fprintf(stderr, "%s: could not open a display (%s): start the program from a desktop session\n",
                     qPrintable(startingProgram), qPrintable(displays.join(QStringLiteral(", "))));
    } else {
        PassOnHeldMessages();
        std::fprintf(stderr, "%s: Qt could not start, for the reason above\n", qPrintable(startingProgram));
    }
    std::_Exit(EXIT_FAILURE);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    heldMessages.append({type, context.file, context.function, context.category, context.line, message});
    if (type == QtFatalMsg)
        FailToStart();
}

char** StartQt(char* programPath)
{
    arguments[0] = programPath;
    startingProgram = FromUtf8(TitleFromExecutable(programPath));
    outerHandler = qInstallMessageHandler(StartupMessageHandler);
    return arguments;
}

void QtStarted()
{
    qInstallMessageHandler(outerHandler);
    PassOnHeldMessages();
}

} // namespace

TApplication::TApplication(char* programPath)
    : QApplication(argumentCount, StartQt(programPath))
    , ApplicationBase(applicationFilePath().toStdString())
{
    QtStarted();
    // The application name becomes the class of WM_CLASS and the desktop entry's id the Wayland
    // app id, so the desktop groups the window under this program.
    setApplicationName(FromUtf8(Title()));
    const QStringList desktopEntries = QDir(DesktopEntryResource).entryList(QDir::Files);
    if (!desktopEntries.isEmpty())
        setDesktopFileName(QFileInfo(desktopEntries.first()).completeBaseName());
    setWindowIcon(ProgramIcon());
    // Only the main form's closing ends the run, not an error box's.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    DestroyForms();
}

int TApplication::Run()
{
    if (!MainForm())
        return 1;
    MainForm()->show();
    return exec();
}

TApplication* Application()
{
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    if (!application)
        qFatal("No TApplication has been created.");
    return application;
}

namespace backend {

void ShowErrorBox(const std::string& title, const std::string& message)
{
    QMessageBox::critical(QApplication::activeWindow(), FromUtf8(title), FromUtf8(message));
}

void WriteDiagnostic(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string LowerCase(std::string_view text)
{
    return FromUtf8(text).toLower().toStdString();
}

} // namespace backend
