/*
 * Builds the wordmark once, in the constructor, from child widgets with no painting of its own: a
 * row holding the 42-point brand icon, vertically centred, and to its right a stack of the product
 * name over the tagline.
 */
#include "ui/kit/BrandWordmark.h"

#include "ui/kit/Brand.h"
#include "ui/kit/BrandIcon.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BrandWordmark::BrandWordmark(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new BrandIcon(42, this), 0, Qt::AlignVCenter);

    auto *name = new QLabel(QStringLiteral("Hourvane"), this);
    name->setFont(KitFont::system(22, QFont::Bold));
    QPalette namePalette = name->palette();
    // The name's colour is read once here from this widget's palette, while the tagline uses the
    // fixed brand orange.
    namePalette.setColor(QPalette::WindowText, SystemColors::primaryLabel(palette()));
    name->setPalette(namePalette);

    auto *tagline = new QLabel(QStringLiteral("Time tracking"), this);
    tagline->setFont(KitFont::style(KitFont::TextStyle::Caption, QFont::Medium));
    QPalette taglinePalette = tagline->palette();
    taglinePalette.setColor(QPalette::WindowText, Brand::orange());
    tagline->setPalette(taglinePalette);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(name);
    texts->addWidget(tagline);
    row->addLayout(texts);
}
