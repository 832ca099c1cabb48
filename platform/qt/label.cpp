#include "label.h"

#include "text.h"

#include <utility>

#include <QAccessible>
#include <QEvent>
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#else
#include <QPointer>
#include <QTimer>
#endif

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Orca 48 says only the first of announcements that come one right after another (seen with a fill's
// three rows): the captions set in one turn of the event loop are announced once it is over, as one
// message, a sentence each in the order they were set, from the label set first.
struct PendingAnnouncement {
    QPointer<QLabel> source;
    QStringList lines;
};
PendingAnnouncement pending;

void Announce(QLabel* label, const QString& text)
{
    if (pending.lines.isEmpty()) {
        pending.source = label;
        QTimer::singleShot(0, label, [] {
            const PendingAnnouncement said = std::exchange(pending, {});
            if (!said.source)
                return;
            QAccessibleAnnouncementEvent announcement(said.source, said.lines.join(QStringLiteral(". ")));
            announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
            QAccessible::updateAccessibility(&announcement);
        });
    }
    pending.lines.append(text);
}
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before 6.8 Qt has no announcements, and Orca 43 says nothing of a label's new text (a name change
// of an object without the focus). What it does say is a notification that shows: a label where
// results come is exposed as one, named by its caption, and shows again with each new caption;
// Orca says "notification" and the caption, after what it is saying (docs/desktops.md). The
// task's lines stay labels, read as text.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return static_cast<const TLabel*>(widget())->ShowsResults() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* LabelAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TLabel") && object->isWidgetType())
        return new LabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
#endif

} // namespace

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    // Captions are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool factoryInstalled = (QAccessible::installFactory(LabelAccessibleFactory), true);
    (void)factoryInstalled;
#endif
}

// A new caption on a label shown is said to a screen reader once, after what it is saying, the
// focus staying where it is.
void TLabel::SetCaption(std::string_view caption)
{
    if (!std::exchange(captioned_, true))
        showsResults_ = caption.empty();
    setText(FromUtf8(caption));
    FitCaption();
    if (!QAccessible::isActive() || !isVisible() || text().isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Announce(this, text());
#else
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitCaption();
}

void TLabel::FitCaption()
{
    adjustSize();
    // An empty label keeps the height of one line of its font; Qt's size hint for an empty label
    // can be lower than that (seen with the fonts of a bare Debian install).
    const int lineHeight = fontMetrics().height();
    if (height() < lineHeight)
        resize(width(), lineHeight);
}
