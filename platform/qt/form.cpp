#include "form.h"

#include "applicationbase.h"
#include "button.h"
#include "label.h"
#include "messages.h"
#include "text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QScrollBar>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <utility>
#include <vector>

namespace {

// One element and everything inside it; the reader stands on its start tag.
XmlElement ReadElement(QXmlStreamReader& xml)
{
    XmlElement element;
    element.name = xml.name().toString().toStdString();
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.attributes.emplace_back(attribute.name().toString().toStdString(), attribute.value().toString().toStdString());
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (xml.isStartElement())
            element.children.push_back(ReadElement(xml));
        else if (xml.isCharacters())
            element.text += xml.text().toString().toStdString();
    }
    return element;
}

// Whether the font database has a family of this name.
bool Installed(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The font a design asks for. The stand-ins are Qt's substitutes for the designed family, so
// that the family a form reports is still the designed one; with none of them installed the
// desktop's sans serif is used. Sizes are pixel heights, so a label measures the same whatever
// density the screen claims, and Qt's scaling enlarges layout and fonts together.
// An installed stand-in has every character a form shows (Cyrillic, Latin, digits, punctuation),
// so Qt is told to draw with it alone: merged with others, each size would cost a second font
// engine for the Cyrillic lines, and each engine fontconfig's sorting of every installed font into
// its fallbacks, before the first frame. The desktop's sans serif keeps Qt's fallbacks.
QFont FontFor(const DesignFont& design)
{
    QFont font;
    if (!design.family.empty()) {
        const QString family = FromUtf8(design.family);
        QStringList standIns;
        for (const std::string& standIn : design.standIns)
            standIns.append(FromUtf8(standIn));
        if (!standIns.isEmpty() && QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, standIns);
        font.setFamily(family);
        if (std::any_of(standIns.cbegin(), standIns.cend(), Installed))
            font.setStyleStrategy(QFont::NoFontMerging);
    }
    if (design.pixelHeight > 0)
        font.setPixelSize(design.pixelHeight);
    font.setBold(design.bold);
    if (design.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, design.letterSpacing);
    return font;
}

// The fonts of one form, each made once for all the components that share its design.
class DesignFonts {
public:
    const QFont& For(const DesignFont& design)
    {
        const auto made = std::find_if(fonts_.cbegin(), fonts_.cend(), [&](const auto& font) { return font.first == design; });
        return made != fonts_.cend() ? made->second : fonts_.emplace_back(design, FontFor(design)).second;
    }

private:
    std::list<std::pair<DesignFont, QFont>> fonts_;
};

// The component's name, font and designed place; a label then measures itself for its caption.
template <class Component>
Component* Placed(Component* component, const ComponentDesign& design, DesignFonts& fonts)
{
    component->setObjectName(FromUtf8(design.name));
    component->setFont(fonts.For(design.font));
    component->setGeometry(design.bounds.left, design.bounds.top, design.bounds.width, design.bounds.height);
    return component;
}

// The component a design asks for, on parent, which owns it.
QWidget* MakeComponent(const ComponentDesign& design, DesignFonts& fonts, QWidget* parent)
{
    switch (design.componentClass) {
    case ComponentClass::Label: {
        TLabel* label = Placed(new TLabel(parent), design, fonts);
        label->SetCaption(design.caption);
        return label;
    }
    case ComponentClass::Button: {
        TButton* button = Placed(new TButton(parent), design, fonts);
        button->setText(FromUtf8(design.caption));
        return button;
    }
    }
    // Only a value that is no class at all gets here.
    std::abort();
}

// Qt exposes a scroll area as a client area (a "filler" to AT-SPI), even as a top-level window: the
// form is exposed as the window it is, so that a screen reader names it by its title and role. Its
// children are the scroll area's parts a user meets: the viewport, and the scroll bars while they
// are shown.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> parts = Parts();
        return index >= 0 && index < static_cast<int>(parts.size()) ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QWidget*> parts = Parts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (child && child->object() == parts[i])
                return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QWidget*> Parts() const
    {
        const auto* area = static_cast<const QScrollArea*>(widget());
        std::vector<QWidget*> parts{area->viewport()};
        // Each scroll bar sits in a container of the scroll area's, shown while the bar is needed.
        for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (QWidget* container = bar->parentWidget(); container && container != area && container->isVisible())
                parts.push_back(container);
        return parts;
    }
};

QAccessibleInterface* FormAccessibleFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TForm*>(object); form && form->isWindow())
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

FormDesign LoadFormDesign(const std::string& path)
{
    QFile file(FromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        ThrowCannotOpen(path, file.errorString().toStdString());
    QXmlStreamReader xml(&file);
    XmlElement root;
    if (xml.readNextStartElement())
        root = ReadElement(xml);
    if (xml.hasError() || root.name.empty())
        ThrowCannotLoad(path, messages::AtLine{.line = std::to_string(xml.lineNumber()),
                                               .reason = xml.hasError() ? xml.errorString().toStdString() : messages::NoElement{}.Text()}
                                  .Text());
    return ReadFormDesign(root, path);
}

std::string TForm::ResourcePath(std::string_view className)
{
    return ":/forms/" + FormResourceName(className);
}

TForm::TForm(std::string_view className, QWidget* parent)
    : QScrollArea(parent)
    , FormBase(ResourcePath(className), LoadFormDesign(ResourcePath(className)))
    , client_(new QWidget)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(FormAccessibleFactory), true);
    (void)accessibleInstalled;
    const FormDesign& form = Design();
    setObjectName(FromUtf8(form.name));
    setWindowTitle(FromUtf8(form.caption));
    client_->setObjectName(objectName());
    DesignFonts fonts;
    client_->setFont(fonts.For(form.font));

    for (const ComponentDesign& design : form.components) {
        QWidget* component = MakeComponent(design, fonts, client_);
        component->installEventFilter(this);
        AddComponent(design, component);
    }
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Button);
    setWidgetResizable(true);
    setWidget(client_);
    UpdateExtent();
    // Focus moves between the tab stops in the resource's order, each a widget MakeComponent made.
    // The focus starts on the first of them: left to itself Qt would give it to the first made.
    for (std::size_t i = 1; i < form.tabOrder.size(); ++i)
        setTabOrder(static_cast<QWidget*>(TabStop(i - 1)), static_cast<QWidget*>(TabStop(i)));
    if (!form.tabOrder.empty())
        static_cast<QWidget*>(TabStop(0))->setFocus();

    // The window's position includes the frame (Qt's move() does), its size does not: the size is
    // corrected once the window manager has said how large its frame is, if the window is then
    // in the normal state.
    outerSize_ = QSize(form.bounds.width, form.bounds.height);
    move(form.bounds.left, form.bounds.top);
    resize(outerSize_);
    fitTimer_.setSingleShot(true);
    fitTimer_.setInterval(0);
    connect(&fitTimer_, &QTimer::timeout, this, &TForm::FitOuterSize);
}

void TForm::UpdateExtent()
{
    // The components' extent from the client's origin, no margin: below it the window scrolls.
    const QRect components = client_->childrenRect();
    client_->setMinimumSize(components.x() + components.width(), components.y() + components.height());
}

void TForm::FitOuterSize()
{
    // A state the window manager or the user set stays: Qt's X11 back end puts a resized window
    // back into the normal state. So does a size either of them gave the window instead of the
    // one asked for.
    constexpr Qt::WindowStates setStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (outerSizeFitted_ || !isVisible() || (windowState() & setStates) || size() != outerSize_)
        return;
    // Nothing yet while the window manager has not framed the window (or never will). A frame
    // may have a title bar and no side borders, so one side of it being zero is a frame too.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    outerSizeFitted_ = true;
    resize(outerSize_ - frame);
}

bool TForm::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    // A window manager frames, places and maximises or minimises a new window in one go, and the
    // move can be delivered before the state that came with it: the fit waits until everything
    // that has arrived is delivered.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (!outerSizeFitted_)
            fitTimer_.start();
        break;
    default:
        break;
    }
    return handled;
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        UpdateExtent();
    return QScrollArea::eventFilter(watched, event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    QScrollArea::closeEvent(event);
    if (event->isAccepted() && ApplicationBase::MainForm() == this)
        QCoreApplication::quit();
}
