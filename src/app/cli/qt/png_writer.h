// PNG output of tessk-cli with Qt: the window's surfaces as pictures, and
// sweep plots drawn with Qt Charts. Only the program (and its tests) link
// this; the command-line core does not.
#pragma once

#include <QSize>
#include <memory>

#include "app/cli/pictures.h"

class QApplication;

namespace tessk::cli {

// The size of a plot picture, pixels.
inline constexpr QSize kPlotSize{1000, 700};

class QtPictureWriter : public PictureWriter {
 public:
  QtPictureWriter();
  ~QtPictureWriter() override;

  void PrepareSurfaces() override;
  bool SaveSurface(const form::Surface& s, const std::string& path) override;
  bool SavePlot(const Plot& plot, const std::string& path) override;
  bool SaveStrainPicture(const wave::StrainPicture& picture,
                         const std::string& path) override;

 private:
  // Fonts and chart widgets need an application object; made on first use.
  void StartApp();
  std::unique_ptr<QApplication> app_;
};

}  // namespace tessk::cli
