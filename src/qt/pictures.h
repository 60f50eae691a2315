// The program's pictures, drawn by its own code at start-up: icon, cursors,
// title picture, scale bar, dish antenna, the published wave-form, the intro
// banner, the START lettering and the about collage.
#pragma once

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tessk::qt {

// A picture by its id ("moon", "scale", "dish", "ligo", "banner", "start",
// "collage", "planet_blue", "planet_red"), drawn at the given pixel size.
// `scale` is how many of these pixels stand for one pixel of the window at
// its full size (the window's zoom times the screen's density): lettering
// and lines grow with it, so a picture looks the same at every zoom.
// Unknown ids give a null pixmap.
QPixmap Picture(const QString& id, int width, int height, double scale = 1);

// The two planet mouse cursors ("planet_blue", "planet_red"); the arrow for
// any other id.
QCursor Cursor(const QString& id);

QIcon WindowIcon();

// The font that stands in for a face the layout names, at a size in points.
QFont FontFor(const QString& face, double points, bool bold);

}  // namespace tessk::qt
