// PNG output, as an interface: the command-line core links no toolkit, and
// the tessk-cli program hands it a writer made with Qt.
#pragma once

#include <string>

#include "app/cli/plot.h"
#include "form/surface.h"
#include "wave/snr.h"

namespace tessk::cli {

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Called once, before a run whose surfaces are saved, so that the text the
  // run prints on them is drawn as the saved pictures show it.
  virtual void PrepareSurfaces() = 0;
  // Each returns false when the file could not be written.
  virtual bool SaveSurface(const form::Surface& s, const std::string& path) = 0;
  virtual bool SavePlot(const Plot& plot, const std::string& path) = 0;
  // The detector comparison's picture (--strain-png).
  virtual bool SaveStrainPicture(const wave::StrainPicture& picture,
                                 const std::string& path) = 0;
};

}  // namespace tessk::cli
