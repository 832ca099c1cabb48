#include "programicon.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

namespace {

// The program's icon: a resource folder holding the picture as XPM files, in one or more sizes.
const QString IconResource = QStringLiteral(":/MAINICON");

// The picture of an XPM file, decoded by Qt's XPM reader from the file's strings; a null image
// when the file is not a whole XPM picture. Reading it as QIcon::addFile does, through
// QImageReader, first loads every image-format plugin installed to ask whether it reads the
// file, which costs the start more than the rest of the icon.
QImage XpmImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is C source: the header (width, height, colours, characters per pixel), the
    // colours and the rows, each a string literal.
    const QByteArray source = file.readAll();
    QByteArrayList strings;
    for (qsizetype open = source.indexOf('"'); open != -1; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close == -1)
            return {};
        strings.append(source.sliced(open + 1, close - open - 1));
        open = close;
    }
    // Qt reads as many strings as the header announces, so they must all be there.
    const QByteArrayList header = strings.value(0).simplified().split(' ');
    const qint64 height = header.value(1).toInt(), colours = header.value(2).toInt();
    if (header.size() < 4 || height <= 0 || colours <= 0 || strings.size() < 1 + colours + height)
        return {};
    std::vector<const char*> lines;
    for (const QByteArray& string : std::as_const(strings))
        lines.push_back(string.constData());
    return QImage(lines.data());
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    // The XPM files are picked by their suffix here: a name filter given to QDir is a wildcard
    // that it matches through a regular expression, which loads and compiles PCRE2 for it (half a
    // megabyte more memory at the start).
    const QDir images(IconResource);
    for (const QString& name : images.entryList(QDir::Files)) {
        if (!name.endsWith(QLatin1StringView(".xpm")))
            continue;
        const QImage image = XpmImage(images.filePath(name));
        if (image.isNull())
            continue;
        icon.addPixmap(QPixmap::fromImage(image));
        icon.addPixmap(QPixmap::fromImage(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return icon;
}
