#include "form/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "form/numtext.h"
#include "form/surface.h"

namespace tessk::form {

namespace {

// A factor that lies on a step within this much counts as that step, so a
// step reached by arithmetic is not stepped over.
constexpr double kOnStep = 1e-9;

}  // namespace

double ClampZoom(double f) {
  if (std::isnan(f)) return 1;
  return std::clamp(f, kZoomMin, kZoomMax);
}

double ZoomIn(double f) {
  const double steps = std::floor(ClampZoom(f) / kZoomStep + kOnStep) + 1;
  return std::min(kZoomMax, steps * kZoomStep);
}

double ZoomOut(double f) {
  const double steps = std::ceil(ClampZoom(f) / kZoomStep - kOnStep) - 1;
  return std::max(kZoomMin, steps * kZoomStep);
}

double FittingZoom(double widthTwips, double heightTwips, PixelSize screen,
                   PixelSize frame) {
  if (screen.width <= 0 || screen.height <= 0) return 1;
  const double wide = widthTwips / kTwipsPerPixel;
  const double high = heightTwips / kTwipsPerPixel;
  if (!(wide > 0) || !(high > 0)) return 1;
  const double room = screen.width - frame.width;
  const double tall = screen.height - frame.height;
  const double f = std::min({1.0, room / wide, tall / high});
  return std::max(kZoomMin, f);
}

int ViewScale::Px(double twips) const {
  return FloorInt<int>(twips / kTwipsPerPixel * factor);
}

int ViewScale::Pen(double pixelsAtOne) const {
  return std::max(1, CInt<int>(pixelsAtOne * factor));
}

double ViewScale::Twips(double px) const {
  if (!(factor > 0)) return 0;
  return static_cast<double>(CInt<std::int64_t>(px * kTwipsPerPixel / factor));
}

}  // namespace tessk::form
