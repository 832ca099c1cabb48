#pragma once

#include <QString>

#include <string_view>

// The layer's text is UTF-8, Qt's is UTF-16: text goes into Qt through here, and comes out through
// QString::toStdString, which gives UTF-8 too.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
