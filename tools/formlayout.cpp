#include "backend.h"
#include "formmarkup.h"
#include "text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>

// formlayout FORM OUTPUT: writes the layout of the form resource FORM, as the form rules read it,
// to OUTPUT as JSON, for the tests and scripts that cannot read a form themselves (shell, browser).
// Every place and size there comes from the resource, so a component moved in the form moves
// there too.
// formlayout --page FORM PAGE_TEMPLATE PAGE STYLE_TEMPLATE STYLE: writes a web page and its style
// sheet with the form drawn in them (formmarkup.h): the templates with the line @FORM_MARKUP@,
// and @FORM_STYLE@, in place of the form's markup and rules. A template without its line is an
// error, never a page without its form.

namespace {

QJsonObject Json(const DesignRect& rect)
{
    return {{"left", rect.left}, {"top", rect.top}, {"width", rect.width}, {"height", rect.height}};
}

QJsonObject Json(const DesignFont& font)
{
    return {{"family", FromUtf8(font.family)}, {"pixelHeight", font.pixelHeight}, {"bold", font.bold}};
}

QJsonObject Json(const FormDesign& design)
{
    QJsonArray components;
    for (const ComponentDesign& component : design.components) {
        components.append(QJsonObject{
            {"class", QLatin1StringView(ComponentClassName(component.componentClass))},
            {"name", FromUtf8(component.name)},
            {"bounds", Json(component.bounds)},
            {"font", Json(component.font)},
            {"caption", FromUtf8(component.caption)},
            {"onClick", FromUtf8(component.onClick)},
        });
    }
    QJsonArray tabOrder;
    for (const std::string& name : design.tabOrder)
        tabOrder.append(FromUtf8(name));
    return {
        {"class", FromUtf8(design.className)},
        {"name", FromUtf8(design.name)},
        {"caption", FromUtf8(design.caption)},
        {"bounds", Json(design.bounds)},
        {"font", Json(design.font)},
        {"components", components},
        {"tabOrder", tabOrder},
    };
}

void Write(const char* path, const QByteArray& bytes)
{
    QSaveFile output(QString::fromLocal8Bit(path));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(bytes) != bytes.size() || !output.commit())
        throw std::runtime_error("cannot write " + std::string(path) + ": " + output.errorString().toStdString());
}

// The template at path with its line marker in place of text.
void Fill(const char* path, const char* output, const char* marker, const std::string& text)
{
    QFile input(QString::fromLocal8Bit(path));
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + std::string(path) + ": " + input.errorString().toStdString());
    QByteArray bytes = input.readAll();
    const QByteArray line = QByteArray(marker) + '\n';
    const qsizetype at = bytes.indexOf(line);
    if (at < 0 || bytes.indexOf(line, at + 1) >= 0)
        throw std::runtime_error(std::string(path) + " has not one line " + marker + " for the form");
    Write(output, bytes.replace(at, line.size(), QByteArray::fromStdString(text)));
}

} // namespace

int main(int argc, char* argv[])
{
    const bool page = argc == 7 && std::string_view(argv[1]) == "--page";
    if (argc != 3 && !page) {
        std::fprintf(stderr, "usage: formlayout FORM OUTPUT\n"
                             "       formlayout --page FORM PAGE_TEMPLATE PAGE STYLE_TEMPLATE STYLE\n");
        return 2;
    }
    try {
        const FormDesign design = LoadFormDesign(argv[page ? 2 : 1]);
        if (page) {
            Fill(argv[3], argv[4], "@FORM_MARKUP@", FormMarkup(design));
            Fill(argv[5], argv[6], "@FORM_STYLE@", FormStyleSheet(design));
        } else {
            Write(argv[2], QJsonDocument(Json(design)).toJson());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "formlayout: %s\n", error.what());
        return 1;
    }
    return 0;
}
