#include "form.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <exception>

// formlayout FORM OUTPUT: writes the layout of the form resource FORM, as the form rules read it,
// to OUTPUT as JSON, for the tests and scripts that cannot read a form themselves (shell, browser).
// Every place and size there comes from the resource, so a component moved in the form moves
// there too.

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: formlayout FORM OUTPUT\n");
        return 2;
    }
    try {
        const QByteArray json = QJsonDocument(Json(LoadFormDesign(QString::fromLocal8Bit(argv[1])))).toJson();
        QSaveFile output(QString::fromLocal8Bit(argv[2]));
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(json) != json.size() || !output.commit()) {
            std::fprintf(stderr, "formlayout: cannot write %s: %s\n", argv[2], qPrintable(output.errorString()));
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "formlayout: %s\n", error.what());
        return 1;
    }
    return 0;
}
