// Surfaces seen by Qt: images that share a surface's pixels, and text drawn
// with real glyphs into them.
#pragma once

#include <QImage>

#include "form/surface.h"

namespace tessk::qt {

// A read-only QImage over a surface's pixels (no copy), for painting.
QImage SurfaceImage(const form::Surface& s);

// Installs text drawing with QPainter into every surface that has no
// renderer of its own. Needs a QGuiApplication for fonts.
void InstallQtTextRenderer();

}  // namespace tessk::qt
