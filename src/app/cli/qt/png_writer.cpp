#include "app/cli/qt/png_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QColorAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "qt/strain_chart.h"
#include "qt/text.h"

namespace tessk::cli {

namespace {

// The colour scale of heat maps, low to high: dark blue through teal and
// green to yellow, readable in grey print too.
const QGradientStops& Scale() {
  static const QGradientStops stops = {
      {0.0, QColor(68, 1, 84)},    {0.25, QColor(59, 82, 139)},
      {0.5, QColor(33, 145, 140)}, {0.75, QColor(94, 201, 98)},
      {1.0, QColor(253, 231, 37)},
  };
  return stops;
}

// The colour at t (0..1) of the scale, linear between its stops.
QColor ScaleColor(double t) {
  const QGradientStops& s = Scale();
  t = std::clamp(t, 0.0, 1.0);
  for (int k = 1; k < s.size(); ++k) {
    if (t > s[k].first) continue;
    const double f = (t - s[k - 1].first) / (s[k].first - s[k - 1].first);
    const QColor a = s[k - 1].second, b = s[k].second;
    auto mix = [f](int x, int y) {
      return static_cast<int>(std::lround(x + (y - x) * f));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()),
                  mix(a.blue(), b.blue()));
  }
  return s.back().second;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A range that is never empty: a single value gets one unit either side.
std::pair<double, double> Widen(double lo, double hi) {
  if (lo < hi) return {lo, hi};
  const double pad = lo == 0 ? 1 : std::abs(lo) * 0.05;
  return {lo - pad, hi + pad};
}

// Cell edges around sorted values: halfway between neighbours, and half
// a neighbour gap beyond the ends.
std::vector<double> Edges(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::vector<double> e(v.size() + 1);
  if (v.size() == 1) {
    const auto [lo, hi] = Widen(v[0], v[0]);
    return {lo, hi};
  }
  for (std::size_t i = 1; i < v.size(); ++i) e[i] = (v[i - 1] + v[i]) / 2;
  e.front() = v.front() - (v[1] - v[0]) / 2;
  e.back() = v.back() + (v.back() - v[v.size() - 2]) / 2;
  return e;
}

// The cell edges of the value at index k of an axis (in the order given).
std::pair<double, double> CellSpan(const std::vector<double>& values,
                                   std::size_t k) {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const auto e = Edges(values);
  const auto at = static_cast<std::size_t>(
      std::lower_bound(sorted.begin(), sorted.end(), values[k]) -
      sorted.begin());
  return {e[at], e[at + 1]};
}

QValueAxis* ValueAxis(const std::string& title, double lo, double hi) {
  auto* axis = new QValueAxis;
  const auto [a, b] = Widen(lo, hi);
  axis->setRange(a, b);
  axis->setTitleText(Q(title));
  axis->setLabelFormat("%g");
  return axis;
}

// Ticks on the swept values when they are evenly spaced (every k-th value
// when there are many), else at round numbers.
void ValueTicks(QValueAxis& axis, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  bool even = n >= 2;
  for (std::size_t i = 2; i < n && even; ++i)
    even = std::abs((v[i] - v[i - 1]) - (v[1] - v[0])) <=
           1e-9 * std::abs(v[1] - v[0]);
  if (!even) {
    axis.applyNiceNumbers();
    return;
  }
  const double every = std::ceil(static_cast<double>(n) / 12);
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(v[0]);
  axis.setTickInterval((v[1] - v[0]) * every);
}

void Titles(QChart& chart, const Plot& p) {
  chart.setTitle("<p align=center><b>" + Q(p.title).toHtmlEscaped() +
                 "</b><br>" + Q(p.subtitle).toHtmlEscaped() + "</p>");
  chart.legend()->hide();
}

// One axis: the column against the value, a line through the rows that have
// a value, with a dot on each.
void LineChart(QChart& chart, const Plot& p) {
  const PlotAxis& x = p.axes[0];
  std::vector<std::pair<double, std::optional<double>>> points;
  for (std::size_t i = 0; i < p.cells.size() && i < x.values.size(); ++i)
    points.emplace_back(x.values[i], p.cells[i]);
  std::sort(points.begin(), points.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto* dots = new QScatterSeries;
  dots->setMarkerSize(7);
  std::vector<QLineSeries*> lines;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  bool gap = true;
  for (const auto& [vx, vy] : points) {
    // A row without a value breaks the line.
    if (!vy) {
      gap = true;
      continue;
    }
    if (gap) lines.push_back(new QLineSeries);
    gap = false;
    lines.back()->append(vx, *vy);
    dots->append(vx, *vy);
    lo = std::min(lo, *vy);
    hi = std::max(hi, *vy);
  }
  if (lo > hi) lo = hi = 0;
  const QColor colour(32, 120, 180);
  std::vector<QXYSeries*> all(lines.begin(), lines.end());
  all.push_back(dots);
  for (QXYSeries* s : all) {
    chart.addSeries(s);
    s->setColor(colour);
  }
  const auto [xlo, xhi] = std::minmax_element(x.values.begin(), x.values.end());
  auto* ax = ValueAxis(x.title, *xlo, *xhi);
  ValueTicks(*ax, x.values);
  // A margin keeps the dots at the ends clear of the frame.
  const double margin = (hi - lo) * 0.05;
  const double bottom = lo >= 0 ? std::max(0.0, lo - margin) : lo - margin;
  auto* ay = ValueAxis(p.valueTitle, bottom, hi + margin);
  ay->applyNiceNumbers();
  chart.addAxis(ax, Qt::AlignBottom);
  chart.addAxis(ay, Qt::AlignLeft);
  for (QXYSeries* s : all) {
    s->attachAxis(ax);
    s->attachAxis(ay);
  }
}

struct HeatRange {
  double lo, hi;
};

// Two axes: the axes and the colour scale; the cells are painted under the
// chart once its plot area is laid out (PaintCells).
HeatRange HeatChart(QChart& chart, const Plot& p, QScatterSeries*& anchor) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const auto& c : p.cells)
    if (c) lo = std::min(lo, *c), hi = std::max(hi, *c);
  if (lo > hi) lo = hi = 0;
  std::tie(lo, hi) = Widen(lo, hi);
  const auto ex = Edges(p.axes[0].values), ey = Edges(p.axes[1].values);
  auto* ax = ValueAxis(p.axes[0].title, ex.front(), ex.back());
  auto* ay = ValueAxis(p.axes[1].title, ey.front(), ey.back());
  ValueTicks(*ax, p.axes[0].values);
  ValueTicks(*ay, p.axes[1].values);
  ax->setGridLineVisible(false);
  ay->setGridLineVisible(false);
  auto* scale = new QColorAxis;
  QLinearGradient g;
  g.setStops(Scale());
  scale->setGradient(g);
  scale->setRange(lo, hi);
  scale->setTitleText(Q(p.valueTitle));
  // An empty series holds the axes: the chart lays out only axes with one.
  anchor = new QScatterSeries;
  chart.addSeries(anchor);
  chart.addAxis(ax, Qt::AlignBottom);
  chart.addAxis(ay, Qt::AlignLeft);
  chart.addAxis(scale, Qt::AlignRight);
  anchor->attachAxis(ax);
  anchor->attachAxis(ay);
  anchor->attachAxis(scale);
  chart.setPlotAreaBackgroundVisible(false);
  chart.setBackgroundVisible(false);
  return {lo, hi};
}

void PaintCells(QPainter& painter, QChart& chart, QScatterSeries* anchor,
                const Plot& p, HeatRange range) {
  const auto& xs = p.axes[0].values;
  const auto& ys = p.axes[1].values;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const auto [x0, x1] = CellSpan(xs, i);
    for (std::size_t j = 0; j < ys.size(); ++j) {
      const auto [y0, y1] = CellSpan(ys, j);
      const QPointF a = chart.mapToPosition({x0, y0}, anchor);
      const QPointF b = chart.mapToPosition({x1, y1}, anchor);
      const auto& cell = p.cells[i * ys.size() + j];
      // A row without a value is left grey.
      const QColor c =
          cell ? ScaleColor((*cell - range.lo) / (range.hi - range.lo))
               : QColor(200, 200, 200);
      painter.fillRect(QRectF(a, b).normalized(), c);
    }
  }
}

}  // namespace

QtPictureWriter::QtPictureWriter() = default;
QtPictureWriter::~QtPictureWriter() = default;

void QtPictureWriter::StartApp() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder; give it one instead of a warning.
    const std::string dir = "/tmp/tessk-runtime-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  static int argc = 1;
  static char name[] = "tessk-cli";
  static char* argv[] = {name, nullptr};
  app_ = std::make_unique<QApplication>(argc, argv);
}

void QtPictureWriter::PrepareSurfaces() {
  StartApp();
  qt::InstallQtTextRenderer();
}

bool QtPictureWriter::SaveSurface(const form::Surface& s,
                                  const std::string& path) {
  StartApp();
  return qt::SurfaceImage(s).save(Q(path), "PNG");
}

bool QtPictureWriter::SavePlot(const Plot& p, const std::string& path) {
  StartApp();
  if (p.axes.empty() || p.axes.size() > 2) return false;
  QGraphicsScene scene;
  auto* chart = new QChart;  // owned by the scene
  scene.addItem(chart);
  Titles(*chart, p);
  QScatterSeries* anchor = nullptr;
  HeatRange range{0, 1};
  if (p.axes.size() == 1)
    LineChart(*chart, p);
  else
    range = HeatChart(*chart, p, anchor);
  chart->resize(kPlotSize);
  // The chart lays itself out on posted events.
  QCoreApplication::processEvents();

  QImage img(kPlotSize, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  // Cells without antialiasing, so neighbours meet without a seam.
  if (anchor) PaintCells(painter, *chart, anchor, p, range);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF all(QPointF(0, 0), QSizeF(kPlotSize));
  scene.render(&painter, all, all);
  painter.end();
  return img.save(Q(path), "PNG");
}

bool QtPictureWriter::SaveStrainPicture(const wave::StrainPicture& picture,
                                        const std::string& path) {
  StartApp();
  return qt::StrainPictureImage(picture, kPlotSize).save(Q(path), "PNG");
}

}  // namespace tessk::cli
