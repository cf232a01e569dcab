/*
 * Finds brand images by name, first as a PNG in the resource folder, then in the desktop icon
 * theme. The folder can be overridden for the whole process through a shared static path that
 * every later lookup reads.
 */
#include "ui/kit/BrandImageLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace {

QString &overrideDirectory()
{
    // A function-local static shared by every lookup. While it is empty, the folder beside the
    // binary is used.
    static QString path;
    return path;
}

}

QString BrandImageLookup::resourceDirectory()
{
    if (!overrideDirectory().isEmpty())
        return overrideDirectory();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/hourvane"));
}

void BrandImageLookup::setResourceDirectory(const QString &path)
{
    overrideDirectory() = path;
}

std::optional<QImage> BrandImageLookup::find(const QString &name)
{
    // A name with '/' is refused, so only files directly inside the resource folder can be found.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    const QFileInfo file(QDir(resourceDirectory()).filePath(name + QStringLiteral(".png")));
    if (file.exists()) {
        QImage image(file.filePath());
        // A file that exists but does not decode ends the lookup here; the theme is not asked.
        if (image.isNull())
            return std::nullopt;
        return image;
    }
    if (QIcon::hasThemeIcon(name)) {
        const QIcon icon = QIcon::fromTheme(name);
        // The theme icon is asked for at 128 by 128, and the image is whatever pixmap the theme
        // gives at that request.
        const QImage image = icon.pixmap(QSize(128, 128)).toImage();
        if (!image.isNull())
            return image;
    }
    return std::nullopt;
}
