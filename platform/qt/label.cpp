#include "label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    // Captions are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(std::string_view caption)
{
    setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    const QSize hint = sizeHint();
    resize(hint.width(), std::max(hint.height(), fontMetrics().height()));
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
