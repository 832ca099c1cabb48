#include "label.h"

#include "text.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    // Captions are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(std::string_view caption)
{
    setText(FromUtf8(caption));
    FitCaption();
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
