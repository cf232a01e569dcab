#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Finds the brand's images: "<name>.png" in the application's resource folder,
// else the icon theme's image of that name. A file that exists but does not
// decode gives no image; the theme is then not asked. Nothing is cached, so a
// file put in place while the app runs shows at the next repaint.
class BrandImageLookup
{
public:
    BrandImageLookup() = delete;

    // The resource folder: <prefix>/share/hourvane beside the installed binary.
    static QString resourceDirectory();
    // Points the lookup at another folder; an empty path restores the default.
    static void setResourceDirectory(const QString &path);

    static std::optional<QImage> find(const QString &name);
};
