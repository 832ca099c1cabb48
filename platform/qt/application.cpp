#include "application.h"

#include "backend.h"
#include "form.h"
#include "messages.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The program's icon: a resource folder holding the picture as XPM files, in one or more sizes.
const QString IconResource = QStringLiteral(":/MAINICON");

// The program's desktop entry, built in under its installed name.
const QString DesktopEntryResource = QStringLiteral(":/applications");

// The picture of an XPM file, decoded by Qt's XPM reader from the file's strings; a null image
// when the file is not a whole XPM picture. Reading it as QIcon::addFile does, through
// QImageReader, first loads every image-format plugin installed to ask whether it reads the
// file, which costs the start more than the rest of the icon.
QImage XpmImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is C source: the header (width, height, colours, characters per pixel), the
    // colours and the rows, each a string literal.
    const QByteArray source = file.readAll();
    QByteArrayList strings;
    for (qsizetype open = source.indexOf('"'); open != -1; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close == -1)
            return {};
        strings.append(source.sliced(open + 1, close - open - 1));
        open = close;
    }
    // Qt reads as many strings as the header announces, so they must all be there.
    const QByteArrayList header = strings.value(0).simplified().split(' ');
    const qint64 height = header.value(1).toInt(), colours = header.value(2).toInt();
    if (header.size() < 4 || height <= 0 || colours <= 0 || strings.size() < 1 + colours + height)
        return {};
    std::vector<const char*> lines;
    for (const QByteArray& string : std::as_const(strings))
        lines.push_back(string.constData());
    return QImage(lines.data());
}

// Each picture, and its rendering at twice the size for high-density screens, pixel for pixel as
// the menus' icons are rendered from it.
QIcon ProgramIcon()
{
    QIcon icon;
    const QDir images(IconResource, QStringLiteral("*.xpm"));
    for (const QString& name : images.entryList(QDir::Files)) {
        const QImage image = XpmImage(images.filePath(name));
        if (image.isNull())
            continue;
        icon.addPixmap(QPixmap::fromImage(image));
        icon.addPixmap(QPixmap::fromImage(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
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
                : QString::fromStdString(messages::DisplayNotSet{.variable = plugin.variable}.Text()));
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
        const std::string joined = displays.join(QStringLiteral(", ")).toStdString();
        std::fprintf(stderr, "%s: %s\n", qPrintable(startingProgram), messages::NoDisplay{.displays = joined}.Text().c_str());
    } else {
        PassOnHeldMessages();
        std::fprintf(stderr, "%s: %s\n", qPrintable(startingProgram), messages::QtNotStarted{}.Text().c_str());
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
    // Qt's start may fail, and say so, before the application object is made.
    SpeakTheUsersLanguage();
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
    // Qt's own words (the error box's buttons) in the language the program speaks: Debian's
    // translations of Qt, where they have it. English is what Qt says untranslated.
    if (messages::Spoken() != messages::Languages[0]) {
        const QString code = QString::fromUtf8(messages::Code(messages::Spoken()));
        if (toolkitWords_.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installTranslator(&toolkitWords_);
    }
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

std::vector<std::string> PreferredLanguages()
{
    // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as gettext reads them; readable before Qt starts.
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages())
        languages.push_back(language.toStdString());
    return languages;
}

std::string LowerCase(std::string_view text)
{
    return FromUtf8(text).toLower().toStdString();
}

} // namespace backend
