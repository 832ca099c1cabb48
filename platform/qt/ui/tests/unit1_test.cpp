#include "formreading.h"
#include "testmain.h"
#include "unit1behaviour.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMap>
#include <QScrollBar>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <memory>

// How far a line of text may come out from its designed width: the stand-in font is not the
// designed one, only spaced to match it.
constexpr int WidthTolerancePercent = 2;

// Keyboard focus goes to the active window only. On Qt's Wayland platform only the compositor
// activates windows, and the headless one the tests run in activates none, so there no widget
// has the focus and checks of focus and keys cannot run.
constexpr const char* NoWindowActivation = "the platform cannot activate the window, so nothing has keyboard focus";

QRect Rect(const DesignRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

// The window's shared behaviours (unit1behaviour.h) through Qt Test's clicks and keys, read back
// from the widgets.
class QtDriver : public Unit1Driver {
public:
    explicit QtDriver(TForm1& form) : form(form) {}

    void Send(Unit1Input input) override
    {
        switch (input) {
        case Unit1Input::ClickButton1: QTest::mouseClick(form.Button1, Qt::LeftButton); break;
        case Unit1Input::ClickButton2: QTest::mouseClick(form.Button2, Qt::LeftButton); break;
        case Unit1Input::Tab: Key(Qt::Key_Tab); break;
        case Unit1Input::ShiftTab: Key(Qt::Key_Backtab); break;
        case Unit1Input::Space: Key(Qt::Key_Space); break;
        case Unit1Input::Return: Key(Qt::Key_Return); break;
        case Unit1Input::KeypadEnter: Key(Qt::Key_Enter); break;
        case Unit1Input::Escape: Key(Qt::Key_Escape); break;
        }
    }

    std::vector<std::string> Rows() const override
    {
        std::vector<std::string> rows;
        for (const QString& row : RowTexts(form))
            rows.push_back(row.toStdString());
        return rows;
    }

    std::string Sum() const override { return form.Label4->text().toStdString(); }

    std::string Focused() const override
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName().toStdString() : std::string();
    }

    bool LabelsWhole() const override
    {
        const QList<TLabel*> labels = form.findChildren<TLabel*>();
        return !labels.isEmpty() && std::ranges::all_of(labels, [](const TLabel* label) { return FitsOnOneLine(*label); });
    }

    bool WindowShown() const override { return form.isVisible(); }
    bool WaitFor(const std::function<bool()>& condition) override { return QTest::qWaitFor(condition); }

private:
    // A key goes to the widget with the focus, as the keyboard's do.
    static void Key(Qt::Key key)
    {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, key);
    }

    TForm1& form;
};

// The window's tests hold it to its form resource, read as the window reads it: the designed
// layout itself is held to the form by unit1_design_test alone.
class Unit1Test : public QObject {
    Q_OBJECT

private:
    FormDesign design = LoadFormDesign(TForm::ResourcePath("TForm1"));
    std::unique_ptr<TForm1> form;

    const ComponentDesign& Designed(const QString& name) const
    {
        for (const ComponentDesign& component : design.components) {
            if (QString::fromStdString(component.name) == name)
                return component;
        }
        qFatal("%s is not in the form resource", qPrintable(name));
    }

    QList<QWidget*> Components() const
    {
        return {form->Button1, form->Label1, form->Label2, form->Label3, form->Button2,
                form->Label4, form->Label5, form->Label6, form->Label7};
    }

    void Click(TButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static bool CanActivateWindows()
    {
        return QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::WindowActivation);
    }

    void ShowAndActivate()
    {
        form->show();
        if (CanActivateWindows())
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        else
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void init() { form = std::make_unique<TForm1>(); }
    void cleanup() { form.reset(); }

    void windowAsDesigned()
    {
        QCOMPARE(form->objectName(), QString::fromStdString(design.name));
        QCOMPARE(form->windowTitle(), QString::fromStdString(design.caption));
        ShowAndActivate();
        // The designed rectangle is the outer one, frame included. Qt's offscreen platform frames
        // every window too (2 px a side in Qt 6.4), so the client area comes out smaller by that.
        QTRY_COMPARE(form->frameGeometry().size(), Rect(design.bounds).size());
        // A Wayland client has no say in where its windows go (and Qt 6.4 has no capability that
        // tells so): there the designed position is a request the compositor may ignore.
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QTRY_COMPARE(form->frameGeometry().topLeft(), Rect(design.bounds).topLeft());
        QVERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
    }

    void fieldsAreTheNamedComponents()
    {
        const QList<QWidget*> fields = Components();
        const QStringList names{"Button1", "Label1", "Label2", "Label3", "Button2", "Label4", "Label5", "Label6", "Label7"};
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(fields[i]->objectName(), names[i]);
    }

    void componentsAsLoaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("caption");
        // Labels size themselves to their text, so their left and top edges are fixed, and the
        // task lines must measure what they measured when the form was laid out around them.
        for (const ComponentDesign& component : design.components) {
            QTest::newRow(component.name.c_str())
                << QString::fromStdString(component.name)
                << QString::fromLatin1(ComponentClassName(component.componentClass))
                << static_cast<int>(component.componentClass)
                << Rect(component.bounds) << component.font.pixelHeight << component.font.bold
                << QString::fromStdString(component.font.family) << QByteArray::fromStdString(component.caption);
        }
    }

    void componentsAsLoaded()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(int, kind);
        QFETCH(QRect, designed);
        QFETCH(int, fontHeight);
        QFETCH(bool, bold);
        QFETCH(QString, family);
        QFETCH(QByteArray, caption);

        auto* component = form->findChild<QWidget*>(name);
        QVERIFY(component);
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
        QCOMPARE(component->pos(), designed.topLeft());
        QCOMPARE(component->font().pixelSize(), fontHeight);
        QCOMPARE(component->font().bold(), bold);
        QCOMPARE(component->font().family(), family);
        QCOMPARE(QFontInfo(component->font()).bold(), bold);

        // What is checked of each kind: the kind is the design's, never guessed from the widget.
        switch (static_cast<ComponentClass>(kind)) {
        case ComponentClass::Label: {
            auto* label = qobject_cast<TLabel*>(component);
            QVERIFY(label);
            QCOMPARE(label->text().toUtf8(), caption);
            QVERIFY(FitsOnOneLine(*label));
            QVERIFY(!label->wordWrap());
            if (!caption.isEmpty()) {
                QVERIFY2(qAbs(label->width() - designed.width()) * 100 <= designed.width() * WidthTolerancePercent,
                         qPrintable(QStringLiteral("%1 px wide, designed %2").arg(label->width()).arg(designed.width())));
                QCOMPARE(label->height(), designed.height());
            }
            break;
        }
        case ComponentClass::Button: {
            auto* button = qobject_cast<TButton*>(component);
            QVERIFY(button);
            QCOMPARE(button->text().toUtf8(), caption);
            QCOMPARE(button->size(), designed.size());
            QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width());
            QVERIFY(button->isEnabled());
            QVERIFY(!button->isDefault());
            break;
        }
        }
    }

    void behaviours_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<Unit1Behaviour>& behaviours = Unit1Behaviours();
        for (std::size_t index = 0; index < behaviours.size(); ++index)
            QTest::newRow(behaviours[index].name.c_str()) << static_cast<int>(index);
    }

    // What the window must do in every back end, said once in unit1behaviour.h.
    void behaviours()
    {
        QFETCH(int, index);
        const Unit1Behaviour& behaviour = Unit1Behaviours()[static_cast<std::size_t>(index)];
        if (NeedsKeyboard(behaviour) && !CanActivateWindows())
            QSKIP(NoWindowActivation);
        ShowAndActivate();
        QtDriver driver(*form);
        QCOMPARE(QString::fromStdString(RunBehaviour(behaviour, driver)), QString());
    }

    void longestRowIsShownWholeOnOneLine()
    {
        ShowAndActivate();
        const int emptyWidth = form->Label1->width();
        for (int i = 1; i <= RowLength; ++i)
            Elements[i] = MinElement;
        form->Label1->SetCaption(FormatRow(1));
        QCOMPARE(form->Label1->text().size(), 58);
        QVERIFY(form->Label1->width() > emptyWidth);
        QVERIFY(FitsOnOneLine(*form->Label1));
        QCOMPARE(form->Label1->pos(), Rect(Designed("Label1").bounds).topLeft());
    }

    // With a stand-in of the designed family installed, the form draws with it alone, no other
    // font merged in (form.cpp): whatever a component shows must then be in that font, or it
    // would be drawn as a box. Shown are the captions as loaded, a fill's rows (every element
    // from MinElement to MaxElement is put into the first row in turn) and the sum.
    void everyCharacterShownIsInTheStandIn()
    {
        const QStringList installed = QFontDatabase::families();
        for (const ComponentDesign& component : design.components) {
            const bool standInInstalled = std::ranges::any_of(component.font.standIns, [&](const std::string& standIn) {
                return installed.contains(QString::fromStdString(standIn), Qt::CaseInsensitive);
            });
            if (!standInInstalled)
                QSKIP("no stand-in of the designed family is installed, so Qt merges in what the desktop has");
        }
        QMap<QWidget*, QString> shown;
        const auto see = [&] {
            for (QWidget* component : Components())
                shown[component] += component->property("text").toString();
        };
        see();
        ShowAndActivate();
        Click(form->Button1);
        Click(form->Button2);
        see();
        for (std::int32_t element = MinElement; element <= MaxElement; ++element) {
            Elements[1] = element;
            form->Label1->SetCaption(FormatRow(1));
            see();
        }
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const QFont& font = it.key()->font();
            const QString family = QFontInfo(font).family();
            QVERIFY2(std::ranges::any_of(Designed(it.key()->objectName()).font.standIns,
                                         [&](const std::string& standIn) { return family == QString::fromStdString(standIn); }),
                     qPrintable(it.key()->objectName() + QStringLiteral(" is drawn in ") + family));
            const QFontMetrics metrics(font);
            for (const char32_t character : it.value().toUcs4())
                QVERIFY2(metrics.inFontUcs4(character),
                         qPrintable(QStringLiteral("%1: U+%2 is not in %3").arg(it.key()->objectName()).arg(character, 4, 16, QLatin1Char('0')).arg(family)));
        }
    }

    void assistiveTechnologyReadsWhatIsShown()
    {
        ShowAndActivate();
        Click(form->Button1);
        Click(form->Button2);
        // The window is one to a screen reader, not a client area.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name), form->windowTitle());
        // Before Qt 6.8 a label where results come (designed empty) is a notification
        // (platform/qt/label.cpp); the task's lines are text.
        const bool notifications = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
        for (QWidget* component : Components()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(component);
            QVERIFY(accessible);
            if (auto* label = qobject_cast<TLabel*>(component)) {
                const bool results = Designed(component->objectName()).caption.empty();
                QCOMPARE(accessible->role(), notifications && results ? QAccessible::Notification : QAccessible::StaticText);
                QCOMPARE(accessible->text(QAccessible::Name), label->text());
            } else {
                QCOMPARE(accessible->role(), QAccessible::Button);
                QCOMPARE(accessible->text(QAccessible::Name), qobject_cast<TButton*>(component)->text());
            }
        }
    }

    // What a screen reader is told after a fill and after a sum: the rows shown, in order, then the
    // sum, each once, nothing else (the task's lines stay as they are). From
    // Qt 6.8 as announcements, one for all the captions of a click (platform/qt/label.cpp); before,
    // as each label showing again.
    void screenReaderIsToldOfEachResultOnce()
    {
        ShowAndActivate();
        static QStringList told;
        told.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event->type() == QAccessible::Announcement)
                told.append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
            if (event->type() == QAccessible::ObjectShow)
                told.append(static_cast<QLabel*>(event->object())->text());
#endif
        });
        // As when a screen reader is running.
        QPlatformAccessibility* platformAccessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platformAccessibility);
        const bool wasActive = platformAccessibility->isActive();
        platformAccessibility->setActive(true);
        Click(form->Button1);
        QCoreApplication::processEvents();
        const QStringList rows = RowTexts(*form);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QStringList afterFill{rows.join(QStringLiteral(". "))};
#else
        const QStringList afterFill = rows;
#endif
        const QStringList toldAfterFill = told;
        Click(form->Button2);
        QCoreApplication::processEvents();
        const QStringList toldAfterSum = told.mid(toldAfterFill.size());
        QAccessible::installUpdateHandler(nullptr);
        platformAccessibility->setActive(wasActive);
        QCOMPARE(toldAfterFill, afterFill);
        QCOMPARE(toldAfterSum, QStringList{form->Label4->text()});
    }

    void focusMovingBetweenTheButtonsReachesAssistiveTechnology()
    {
        if (!CanActivateWindows())
            QSKIP(NoWindowActivation);
        ShowAndActivate();
        QAccessibleInterface* button1 = QAccessible::queryAccessibleInterface(form->Button1);
        QAccessibleInterface* button2 = QAccessible::queryAccessibleInterface(form->Button2);
        QVERIFY(button1->state().focused && !button2->state().focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!button1->state().focused && button2->state().focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(button1->state().focused && !button2->state().focused);
    }

    // Run at several scale factors (QT_SCALE_FACTOR): the layout above is in device-independent
    // pixels, so here the window's pixels must grow with the factor, fonts included.
    void layoutAndFontsScaleWithTheScreen()
    {
        ShowAndActivate();
        Click(form->Button1);
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        QCOMPARE(form->devicePixelRatioF(), scale);
        const QPixmap picture = form->grab();
        QCOMPARE(picture.deviceIndependentSize().toSize(), form->size());
        QCOMPARE(picture.size(), form->size() * scale);
        QCOMPARE(QFontInfo(form->Label1->font()).pixelSize(), Designed("Label1").font.pixelHeight);
        QVERIFY(FitsOnOneLine(*form->Label1));

        const QList<QWidget*> components = Components();
        for (qsizetype i = 0; i < components.size(); ++i) {
            for (qsizetype j = i + 1; j < components.size(); ++j)
                QVERIFY2(!components[i]->geometry().intersects(components[j]->geometry()),
                         qPrintable(components[i]->objectName() + " overlaps " + components[j]->objectName()));
        }
    }

    void scrollBarsAppearWhenTheWindowIsSmallerThanItsComponents()
    {
        ShowAndActivate();
        form->resize(400, 300);
        QVERIFY(QTest::qWaitFor([&] {
            return form->horizontalScrollBar()->isVisible() && form->verticalScrollBar()->isVisible();
        }));
        QCOMPARE(form->Button2->pos(), Rect(Designed("Button2").bounds).topLeft());
    }
};

TAPPLICATION_TEST_MAIN(Unit1Test)
#include "unit1_test.moc"
