#include "unit1.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

// The window as it was designed, held against its form resource: the form's bounds, font and
// caption, each component's class, place, font, caption and click handler in the order the form
// lists them, and the tab order. This is the one place the designed layout is written down besides
// unit1.ui; every other test and script reads the layout from the resource (or from the JSON the
// build writes from it), so moving a component in the form fails here and only here.

namespace {

constexpr auto Label = ComponentClass::Label;
constexpr auto Button = ComponentClass::Button;

// The designed family at 8, 10 and 12 points: 11, 13 and 16 pixels at the design's density.
struct Font {
    int pixelHeight;
    bool bold;
};

struct Designed {
    ComponentClass componentClass;
    const char* name;
    DesignRect bounds;
    Font font;
    const char* caption;
    const char* onClick;
};

constexpr const char* DesignedFamily = "MS Sans Serif";

const std::vector<Designed> DesignedComponents = {
    {Label, "Label1", {224, 160, 5, 16}, {13, true}, "", ""},
    {Label, "Label2", {224, 200, 5, 16}, {13, true}, "", ""},
    {Label, "Label3", {224, 240, 5, 16}, {13, true}, "", ""},
    {Label, "Label4", {352, 360, 6, 20}, {16, true}, "", ""},
    {Label, "Label5", {216, 16, 277, 13}, {11, true}, "Дан целочисленный массив из 30 элементов.", ""},
    {Label, "Label6", {144, 40, 445, 13}, {11, true}, "Подсчёт и вывод суммы элементов массива имеющих чётные элементы. ", ""},
    {Label, "Label7", {216, 64, 282, 13}, {11, true}, "Хотя бы один элемент имеет чётное значение.", ""},
    {Button, "Button1", {232, 96, 233, 33}, {11, true}, "Заполнить массив из 30 элем-тов", "Button1Click"},
    {Button, "Button2", {232, 296, 233, 33}, {13, true}, "Вывести сумму", "Button2Click"},
};

QRect Rect(const DesignRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

} // namespace

class Unit1DesignTest : public QObject {
    Q_OBJECT

    FormDesign design;

private slots:
    void initTestCase() { design = LoadFormDesign(TForm::ResourcePath("TForm1")); }

    void formAsDesigned()
    {
        QCOMPARE(Text(design.className), QStringLiteral("TForm1"));
        QCOMPARE(Text(design.name), QStringLiteral("Form1"));
        QCOMPARE(Text(design.caption), QStringLiteral("Form1"));
        QCOMPARE(Rect(design.bounds), QRect(192, 114, 696, 480));
        QCOMPARE(Text(design.font.family), QString::fromLatin1(DesignedFamily));
        QCOMPARE(design.font.pixelHeight, 11);
        QVERIFY(!design.font.bold);
    }

    void componentsInTheDesignedOrder()
    {
        QStringList names;
        for (const ComponentDesign& component : design.components)
            names.append(Text(component.name));
        QStringList designed;
        for (const Designed& component : DesignedComponents)
            designed.append(QString::fromLatin1(component.name));
        QCOMPARE(names, designed);
    }

    void componentAsDesigned_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < DesignedComponents.size(); ++row)
            QTest::newRow(DesignedComponents[row].name) << static_cast<int>(row);
    }

    void componentAsDesigned()
    {
        QFETCH(int, row);
        const Designed& designed = DesignedComponents[static_cast<std::size_t>(row)];
        const auto found = std::find_if(design.components.begin(), design.components.end(),
                                        [&](const ComponentDesign& component) { return component.name == designed.name; });
        QVERIFY2(found != design.components.end(), "not in the form");
        const ComponentDesign& component = *found;
        QCOMPARE(component.componentClass, designed.componentClass);
        QCOMPARE(Rect(component.bounds), Rect(designed.bounds));
        QCOMPARE(Text(component.font.family), QString::fromLatin1(DesignedFamily));
        QCOMPARE(component.font.pixelHeight, designed.font.pixelHeight);
        QCOMPARE(component.font.bold, designed.font.bold);
        QCOMPARE(Text(component.caption), QString::fromUtf8(designed.caption));
        QCOMPARE(Text(component.onClick), QString::fromLatin1(designed.onClick));
    }

    void tabOrderAsDesigned()
    {
        QStringList order;
        for (const std::string& name : design.tabOrder)
            order.append(Text(name));
        QCOMPARE(order, QStringList({"Button1", "Button2"}));
    }
};

QTEST_APPLESS_MAIN(Unit1DesignTest)
#include "unit1_design_test.moc"
