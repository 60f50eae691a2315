// Detector strain in the open-data centre's HDF5 layout, the layout of every
// catalogued event's files: a dataset `strain/Strain` of samples with the
// attributes `Xstart` (GPS time of the first sample), `Xspacing` (seconds
// per sample) and `Npoints` (the number of samples).
//
// The files are read whole into memory and opened from there, so the reader
// needs no file system beyond reading the bytes. Every fault is told as one
// line that names the file. A build without the HDF5 library reads none
// (StrainFilesReadable() is false and every read says so).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessk::wave {

// One detector's record.
struct StrainSeries {
  std::string file;    // where it was read from, as given (for messages)
  double start = 0;    // GPS time of the first sample, s
  double spacing = 0;  // s per sample
  int rate = 0;        // samples per second, 1 / spacing (a whole number)
  std::vector<double> samples;  // the strain, every value finite

  // GPS time just after the last sample.
  double End() const {
    return start + static_cast<double>(samples.size()) * spacing;
  }
};

// A fault of the input: the file it lies in and what is wrong there.
struct StrainFault {
  std::string file;
  std::string fault;
  // "'FILE': FAULT" (the file alone when there is no fault text).
  std::string Message() const;
};

// The longest record read, in samples (about 1 GB of doubles).
inline constexpr std::int64_t kMaxStrainSamples = std::int64_t{1} << 27;

// Whether this build reads HDF5 files at all.
bool StrainFilesReadable();

// Reads a file's bytes; `name` is the file, for messages. Faults: not an
// HDF5 file, a damaged one, no `strain/Strain`, a dataset that is not one
// row of numbers, missing or unusable attributes, a sample that is not
// finite, a rate that is not a whole number of samples per second.
// Safe to call from several threads at once (the calls take turns). The
// library is not safe on every damaged file, so where processes can be made
// the bytes are read in a child process, and a file the library fails on is
// refused as damaged.
std::optional<StrainSeries> ReadStrainImage(std::span<const std::uint8_t> bytes,
                                            const std::string& name,
                                            StrainFault* fault);

// The same, read in this process: only for bytes the library itself wrote
// (a damaged file can crash it).
std::optional<StrainSeries> ReadStrainImageInProcess(
    std::span<const std::uint8_t> bytes, const std::string& name,
    StrainFault* fault);

// The same for a file on disk (a file that cannot be read is a fault too).
std::optional<StrainSeries> ReadStrainFile(const std::string& path,
                                           StrainFault* fault);

// The two detectors' files of one folder, found by their names: the
// open-data centre names them H-H1_*.hdf5 and L-L1_*.hdf5 (also .h5).
struct StrainFiles {
  std::string h1, l1;  // paths
};
std::optional<StrainFiles> FindStrainFiles(const std::string& folder,
                                           StrainFault* fault);

}  // namespace tessk::wave
