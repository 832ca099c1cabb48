#include "form.h"

#include "label.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QUiLoader>

#include <stdexcept>

namespace {

// Dynamic properties of a form resource: the handler a button's click runs, and where the
// window opens (Qt Designer keeps no position for a form).
constexpr char OnClickProperty[] = "OnClick";
constexpr char LeftProperty[] = "Left";
constexpr char TopProperty[] = "Top";

// Layouts are designed at this density; font sizes in the resource are points at it.
constexpr int DesignPixelsPerInch = 96;

// Forms are designed with this family, which Linux desktops do not have: Qt is told once which
// families stand in for it, nearest in metrics first; with none of them the desktop's sans serif
// is used.
void SubstituteDesignFamily()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        return true;
    }();
    Q_UNUSED(substituted);
}

// Point sizes become pixel heights at the design density, so that a label measures the same
// whatever the screen claims; Qt's scaling then enlarges layout and fonts together.
QFont DesignFont(QFont font)
{
    if (font.pointSize() > 0)
        font.setPixelSize((font.pointSize() * DesignPixelsPerInch + 36) / 72);
    return font;
}

// Creates this layer's components for the class names a form resource uses.
class ComponentLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = nullptr;
        if (className == QLatin1String("TLabel"))
            widget = new TLabel(parent);
        else if (className == QLatin1String("TButton"))
            widget = new TButton(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }
};

QWidget* LoadFormResource(const QString& path, QWidget* parent)
{
    SubstituteDesignFamily();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("Cannot open form resource %1: %2").arg(path, file.errorString())));
    // QUiLoader's constructor loads every Qt Designer plugin in the library paths (one of them
    // drags in Qt Quick and the network stack). Forms use only this layer's components and Qt's
    // own widgets, so the paths are empty while it runs.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    ComponentLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* client = loader.load(&file, parent);
    if (!client)
        throw std::runtime_error(qPrintable(QStringLiteral("Cannot load form resource %1: %2").arg(path, loader.errorString())));
    return client;
}

} // namespace

QString TForm::ResourcePath(const QMetaObject& formClass)
{
    return QStringLiteral(":/forms/") + QString::fromLatin1(formClass.className()).toUpper();
}

TForm::TForm(const QMetaObject& formClass, QWidget* parent)
    : QScrollArea(parent)
    , resource_(ResourcePath(formClass))
    , client_(LoadFormResource(resource_, this))
{
    // The resource's size is the window's outer size, frame included.
    const QSize designedSize = client_->size();
    const QPoint designedPosition(client_->property(LeftProperty).toInt(), client_->property(TopProperty).toInt());
    setObjectName(client_->objectName());
    setWindowTitle(client_->windowTitle());
    client_->setFont(DesignFont(client_->font()));

    for (QWidget* component : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        component->setFont(DesignFont(component->font()));
        if (auto* label = qobject_cast<TLabel*>(component))
            label->AdjustBounds();
        component->installEventFilter(this);
    }

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Button);
    setWidgetResizable(true);
    setWidget(client_);
    UpdateExtent();

    // The window's position includes the frame (Qt's move() does), its size does not: the size is
    // corrected once the window manager has said how large its frame is.
    outerSize_ = designedSize;
    move(designedPosition);
    resize(outerSize_);
}

QObject* TForm::Find(const char* name) const
{
    QObject* found = client_->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!found)
        throw std::runtime_error(qPrintable(QStringLiteral("Form resource %1 has no component %2").arg(resource_, QLatin1String(name))));
    return found;
}

void TForm::ThrowWrongClass(const char* name, const QObject* found, const char* expected) const
{
    throw std::runtime_error(qPrintable(QStringLiteral("Form resource %1: component %2 is a %3, not a %4")
        .arg(resource_, QLatin1String(name), QLatin1String(found->metaObject()->className()), QLatin1String(expected))));
}

void TForm::BindEvents(const Handlers& handlers)
{
    for (TButton* button : client_->findChildren<TButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = button->property(OnClickProperty).toString();
        if (name.isEmpty())
            continue;
        const auto handler = handlers.find(name);
        if (handler == handlers.end())
            throw std::runtime_error(qPrintable(QStringLiteral("Form resource %1: %2.%3 names %4, which the form does not have")
                .arg(resource_, button->objectName(), QLatin1String(OnClickProperty), name)));
        button->SetOnClick(handler->second);
    }
}

void TForm::UpdateExtent()
{
    // The components' extent from the client's origin, no margin: below it the window scrolls.
    const QRect components = client_->childrenRect();
    client_->setMinimumSize(components.x() + components.width(), components.y() + components.height());
}

void TForm::FitOuterSize()
{
    if (outerSizeFitted_ || !isVisible())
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
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        FitOuterSize();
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
    if (event->isAccepted())
        emit Closed();
}
