// Strain files for tests: small HDF5 files in the open-data centre's layout
// (strain/Strain with Xstart, Xspacing, Npoints), whole or with one fault,
// written with the HDF5 library into a scratch folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessk::support {

struct StrainFileSpec {
  double start = 1126259446;  // GPS
  int rate = 256;             // samples per second
  std::vector<double> samples;
  // Faults.
  bool noStrainDataset = false;   // a group strain, but no strain/Strain
  std::string skipAttribute;      // leave this attribute out
  std::optional<double> npoints;  // Npoints other than the sample count
  bool oddFloat = false;  // samples stored as a float of no standard layout
};

// Writes the file; false when the library refuses.
bool WriteStrainFile(const std::string& path, const StrainFileSpec& spec);

// Seeded white noise of the given length (unit variance), the same for the
// same seed everywhere.
std::vector<double> WhiteNoise(std::uint64_t seed, std::size_t n);

// A fresh, empty scratch folder under the system's temporary folder.
std::string ScratchFolder(const std::string& name);

}  // namespace tessk::support
