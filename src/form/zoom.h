// The scale at which a view shows a window: the zoom factor (1: one pixel
// per 15 twips, the size the layout was drawn for), its steps, the factor
// that fits a window onto a screen, and the conversion between the window's
// twips and the pixels of a view drawn at a factor. Every view computes its
// places, sizes and mouse positions through these, so a picture clicked at
// any factor gives the model the point it would give at 1.
#pragma once

namespace tessk::form {

// The factors a person can choose with the zoom keys, and their step.
inline constexpr double kZoomMin = 0.5;
inline constexpr double kZoomMax = 3.0;
inline constexpr double kZoomStep = 0.25;

// f held within kZoomMin..kZoomMax; NaN gives 1.
double ClampZoom(double f);
// The next step above f (0.5, 0.75, 1, ... 3), at most kZoomMax; from a
// factor between two steps (a fitted one) the step just above it.
double ZoomIn(double f);
// The next step below f, at least kZoomMin.
double ZoomOut(double f);

// A size in pixels of a screen or of a window frame.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// The factor at which a window of the given size in twips shows whole on a
// screen whose free area (without panels and docks) is `screen`, with the
// frame the window manager draws around it taking `frame` (its left and
// right parts together, its title bar and bottom edge together): the
// largest factor up to 1 that fits, and never below kZoomMin (a screen too
// small even for that shows the window at kZoomMin, which is the least a
// person can still read). A screen of no size gives 1.
double FittingZoom(double widthTwips, double heightTwips, PixelSize screen,
                   PixelSize frame);

// Twips of the window and the pixels of a view drawn at a factor. Edges are
// converted, not lengths: a box runs from the pixel of its left edge to the
// pixel of its right edge, so boxes that touch in twips touch on the screen
// at every factor, and a box inside another stays inside it.
struct ViewScale {
  double factor = 1;

  // The pixel edge of a coordinate in twips: floor(twips / 15 * factor),
  // saturated to the int range (NaN gives 0). At factor 1 this is the
  // pixel the surfaces draw a point in.
  int Px(double twips) const;
  // The length in pixels of a span from `from` to `from + length` twips.
  int Length(double from, double length) const {
    return Px(from + length) - Px(from);
  }
  // A width given in pixels at factor 1 (a pen, a border) at this factor:
  // rounded, at least 1.
  int Pen(double pixelsAtOne) const;
  // The twips of a pixel position of the view (the position of a mouse
  // event, fractions allowed), rounded to whole twips, so positions that
  // show the same point at different factors give the same twips.
  double Twips(double px) const;
};

}  // namespace tessk::form
