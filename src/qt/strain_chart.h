// The detector comparison's picture, painted with Qt: the whitened strain
// of H1 and L1 around the template's peak, each with the run's template over
// it where it fits best, in the style of the open-data centre's tutorials.
// The command line saves it (--strain-png) and the comparison window shows
// it, from the same painting.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "wave/snr.h"

class QPainter;

namespace tessk::qt {

// Paints the picture into `area` (white background, title, two panels).
void PaintStrainPicture(QPainter& painter, const QRectF& area,
                        const wave::StrainPicture& picture);

// The picture at a size.
QImage StrainPictureImage(const wave::StrainPicture& picture, QSize size);

// Installs the Qt painting as the comparison window's painter, so the
// window draws what --strain-png saves.
void InstallQtStrainPainter();

}  // namespace tessk::qt
