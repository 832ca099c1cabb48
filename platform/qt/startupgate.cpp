#include "startupgate.h"

#include "messages.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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

} // namespace

namespace startupgate {

void Close(const QString& program)
{
    startingProgram = program;
    outerHandler = qInstallMessageHandler(StartupMessageHandler);
}

void Open()
{
    qInstallMessageHandler(outerHandler);
    PassOnHeldMessages();
}

} // namespace startupgate
