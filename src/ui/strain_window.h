// The detector comparison in the window: a window `FormStrain` with the
// run so far compared with the GW150914 strain of H1 and L1 (the numbers and
// the picture of tessk-cli run --strain-png), computed on a worker thread so
// the run never stalls. Its key on the main window is D; G's tooltip adds
// the network SNR from the same comparison.
//
// The strain files are the ones the program ships (ShippedStrainFolder). A
// folder or file that cannot be used is told in a message box; the run goes
// on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "form/controls.h"
#include "form/form.h"
#include "wave/snr.h"

namespace tessk::ui {

class Program;
class Zenit;

// Draws the comparison's picture into a surface's pixels. The core has a
// plain one (lines and block text); the Qt layer installs the painting
// tessk-cli saves (qt/strain_chart.h), so the window shows that picture.
class StrainPainter {
 public:
  virtual ~StrainPainter() = default;
  virtual void Paint(form::Surface& s, const wave::StrainPicture& picture) = 0;
};
StrainPainter& CurrentStrainPainter();
void SetStrainPainter(StrainPainter* p);  // nullptr: the plain one again

// The folder of the shipped GW150914 strain files, the first that holds
// them of: the environment variable TESSK_STRAIN_DIR (taken as given when
// set); <program dir>/../share/doc/tessk/gw150914 (an installation);
// <program dir>/../data/gw150914 (a build inside the source tree);
// TESSK_DOC_DIR/gw150914 (the installed folder); data/gw150914 under the
// current directory. Otherwise the installed folder, whose absence the
// comparison then reports.
std::string ShippedStrainFolder();

// What a comparison found: a fault, or the results with their line and
// picture.
struct StrainOutcome {
  std::optional<wave::StrainFault> fault;
  std::optional<wave::SnrResult> snr;        // none: the record is too short
  std::optional<wave::SnrResult> reference;  // the NR wave-form's
  std::string line;                          // wave::SnrLine
  std::optional<wave::StrainPicture> picture;
};

// The comparison itself, as the worker runs it: reads the folder (once per
// process), compares the record (the main window's Record()) and draws up
// the picture. `title` heads the picture.
StrainOutcome CompareWithStrain(const std::string& folder,
                                const std::vector<double>& record,
                                const std::string& title);

class FormStrain : public form::Form {
 public:
  explicit FormStrain(form::Runtime& rt, Program* program = nullptr);
  ~FormStrain() override;  // waits for a running comparison

  Program* program = nullptr;
  std::string folder;  // the strain files (ShippedStrainFolder by default)

  form::Label LaStatus;        // what is being compared, or what went wrong
  form::PictureBox PicStrain;  // the picture
  form::CommandButton CDclose;
  form::Timer TiStrain;  // brings the worker's result to the window

  // Compares the record of `main` as it stands now; with `show` the window
  // comes up (the D key), else it stays as it is (G's tooltip). When the
  // result comes, main's graph tooltip, if it still reads `tooltip` (empty:
  // leave it), gets the network SNR added. A request while one is running
  // waits for it and then runs.
  void Compare(Zenit& main, bool show, const std::string& tooltip = "");

  void TiStrain_Timer();
  void CDclose_Click();

  // Whether a comparison is running or waiting.
  bool Working() const;
  // Waits for the running comparison (tests; the window's timer brings the
  // result).
  void WaitForWorker();

 private:
  struct Request {
    std::vector<double> record;
    std::string title;
    std::string tooltip;
  };
  struct Job;
  void BuildLayout();
  void Start(Request r);
  void Finish(const StrainOutcome& o, const std::string& tooltip);

  std::shared_ptr<Job> job_;
  std::thread worker_;
  std::optional<Request> next_;
};

// The D key: the comparison window for the run so far. Without a program
// (a window made alone) nothing happens.
void ShowStrainComparison(Zenit& z);
// The G key: the published wave-form over the graph (as before), and the
// network SNR added to the graph's tooltip once the comparison is done.
void ShowGw150914WithSnr(Zenit& z);

}  // namespace tessk::ui
