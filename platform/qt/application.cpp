#include "application.h"

#include "backend.h"
#include "form.h"
#include "messages.h"
#include "programicon.h"
#include "startupgate.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <vector>

namespace {

// The program's desktop entry, built in under its installed name.
const QString DesktopEntryResource = QStringLiteral(":/applications");

// Qt keeps references to argc and argv for the whole run, so they live here.
int argumentCount = 1;
char* arguments[] = {nullptr, nullptr};

char** StartQt(char* programPath)
{
    arguments[0] = programPath;
    // Qt's start may fail, and say so, before the application object is made.
    SpeakTheUsersLanguage();
    startupgate::Close(FromUtf8(TitleFromExecutable(programPath)));
    return arguments;
}

} // namespace

TApplication::TApplication(char* programPath)
    : QApplication(argumentCount, StartQt(programPath))
    , ApplicationBase(applicationFilePath().toStdString())
{
    startupgate::Open();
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
