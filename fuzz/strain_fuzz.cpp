// The strain-file reader's own checks, and the detector comparison behind
// them. The input describes a file in the open-data centre's layout, with
// every part of it chosen by the fuzzer: whether the group, the dataset and
// each attribute are there, their number types (standard, odd, text,
// arrays), the dataset's rank, length and storage (contiguous, chunked,
// compressed, compact), the attributes' values and the samples' raw bytes.
// The HDF5 library writes that file into memory and the reader reads it
// back in this process. Bytes damaged below the library's own structures
// are not made here: the library is not safe on them, and the program reads
// such files in a child process (the damaged-file tests hold the ones found).
//
// Reading may refuse, with one line that names the file and the fault, but
// must never crash; a record it accepts holds finite samples at a whole
// rate, as many as it says, and goes through the detector comparison (noise
// spectrum, filter) paired with itself.
#include <hdf5.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "wave/snr.h"
#include "wave/strain_file.h"

using namespace tessk;

// Some of the library's paths keep a little memory they never give back;
// those leaks are its own (every handle here and in the reader is closed).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libhdf5\n";
}

namespace {

// The number types a sample or an attribute may be stored as.
hid_t MakeType(std::uint8_t pick) {
  switch (pick % 12) {
    case 0: return H5Tcopy(H5T_IEEE_F64LE);
    case 1: return H5Tcopy(H5T_IEEE_F64BE);
    case 2: return H5Tcopy(H5T_IEEE_F32LE);
    case 3: return H5Tcopy(H5T_IEEE_F32BE);
    case 4: return H5Tcopy(H5T_STD_I8LE);
    case 5: return H5Tcopy(H5T_STD_I16BE);
    case 6: return H5Tcopy(H5T_STD_I32LE);
    case 7: return H5Tcopy(H5T_STD_U64BE);
    case 8: {  // a double's layout with another exponent bias
      const hid_t t = H5Tcopy(H5T_IEEE_F64LE);
      H5Tset_ebias(t, 1000);
      return t;
    }
    case 9: {  // an integer with fewer bits than its bytes
      const hid_t t = H5Tcopy(H5T_STD_I32LE);
      H5Tset_precision(t, 20);
      return t;
    }
    case 10: {  // text
      const hid_t t = H5Tcopy(H5T_C_S1);
      H5Tset_size(t, 8);
      return t;
    }
    default: {  // a record of two doubles
      const hid_t t = H5Tcreate(H5T_COMPOUND, 16);
      H5Tinsert(t, "a", 0, H5T_IEEE_F64LE);
      H5Tinsert(t, "b", 8, H5T_IEEE_F64LE);
      return t;
    }
  }
}

// Bytes for `count` values of `type`: the input's, then zeros.
std::vector<std::uint8_t> Values(fuzz::Input& in, hid_t type,
                                 std::size_t count) {
  std::vector<std::uint8_t> v(count * H5Tget_size(type), 0);
  const std::string_view b = in.Bytes(v.size());
  std::copy(b.begin(), b.end(), v.begin());
  return v;
}

// An attribute's value: a sound one for a file at `rate` with `count`
// samples, or any bit pattern.
double AttributeValue(fuzz::Input& in, const char* name, int rate,
                      std::size_t count) {
  if (in.U8() % 4 == 0) return in.F64();
  if (name[1] == 's' && name[2] == 't') return 1126259446;  // Xstart
  if (name[1] == 's') return 1.0 / rate;                    // Xspacing
  return static_cast<double>(count);                        // Npoints
}

void WriteAttribute(fuzz::Input& in, hid_t set, const char* name, int rate,
                    std::size_t count) {
  const std::uint8_t how = in.U8();
  if (how % 8 == 0) return;  // left out
  const double value = AttributeValue(in, name, rate, count);
  const hsize_t two[1] = {2};
  const hid_t space =
      how % 8 == 1 ? H5Screate_simple(1, two, nullptr) : H5Screate(H5S_SCALAR);
  // Mostly a double; otherwise any of the types, converted where the
  // library can, raw bytes where it cannot.
  const hid_t type = how % 8 < 5 ? H5Tcopy(H5T_IEEE_F64LE) : MakeType(in.U8());
  const hid_t attr =
      H5Acreate2(set, name, type, space, H5P_DEFAULT, H5P_DEFAULT);
  if (attr >= 0) {
    const double both[2] = {value, value};
    if (H5Awrite(attr, H5T_NATIVE_DOUBLE, both) < 0) {
      const std::vector<std::uint8_t> raw = Values(in, type, 2);
      H5Awrite(attr, type, raw.data());
    }
    H5Aclose(attr);
  }
  H5Tclose(type);
  H5Sclose(space);
}

// The strain dataset, as the input describes it.
void WriteStrain(fuzz::Input& in, hid_t group) {
  static constexpr int kRates[] = {64, 128, 256, 4096};
  const int rate = kRates[in.U8() % 4];
  const std::uint8_t shape = in.U8();
  // Mostly lengths of a few seconds at the low rates (the spectrum needs 4 s;
  // a few lengths keep the transforms' plans few), sometimes any up to 4096.
  static constexpr std::size_t kCounts[] = {0, 1, 2, 255, 256, 320, 512, 1024};
  const std::uint8_t length = in.U8();
  const std::size_t count =
      length < 224 ? kCounts[length % 8] : in.U16() % 4097;
  const hsize_t dims[2] = {count, shape % 8 == 1 ? 2u : 1u};
  const hid_t space = shape % 8 == 0   ? H5Screate(H5S_SCALAR)
                      : shape % 8 == 1 ? H5Screate_simple(2, dims, nullptr)
                                       : H5Screate_simple(1, dims, nullptr);
  const hid_t type =
      in.U8() % 2 == 0 ? H5Tcopy(H5T_IEEE_F64LE) : MakeType(in.U8());
  const hid_t create = H5Pcreate(H5P_DATASET_CREATE);
  const std::uint8_t layout = in.U8();
  if (count > 0 && shape % 8 > 1 && layout % 4 != 0) {
    const hsize_t chunk[1] = {1 + in.U16() % count};
    H5Pset_chunk(create, 1, chunk);
    if (layout % 4 == 2) H5Pset_deflate(create, 1 + in.U8() % 9);
    if (layout % 4 == 3) H5Pset_shuffle(create);
  } else if (layout % 8 == 4 && count * H5Tget_size(type) < 60000) {
    H5Pset_layout(create, H5D_COMPACT);
  }
  const hid_t set = H5Dcreate2(group, "Strain", type, space, H5P_DEFAULT,
                               create, H5P_DEFAULT);
  if (set >= 0) {
    const hssize_t points = H5Sget_simple_extent_npoints(space);
    if (points > 0) {
      const std::vector<std::uint8_t> raw =
          Values(in, type, static_cast<std::size_t>(points));
      H5Dwrite(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, raw.data());
    }
    for (const char* name : {"Xstart", "Xspacing", "Npoints"})
      WriteAttribute(in, set, name, rate, count);
    H5Dclose(set);
  }
  H5Pclose(create);
  H5Tclose(type);
  H5Sclose(space);
}

// The file the input describes, as the bytes of an HDF5 file.
std::vector<std::uint8_t> MakeFile(fuzz::Input& in) {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
  H5Pset_fapl_core(access, 1 << 16, false);
  const hid_t file =
      H5Fcreate("strain-fuzz", H5F_ACC_TRUNC, H5P_DEFAULT, access);
  H5Pclose(access);
  if (file < 0) return {};
  const std::uint8_t parts = in.U8();
  if (parts % 8 != 0) {
    const hid_t group =
        H5Gcreate2(file, "strain", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    if (parts % 8 == 1) {  // a group where the dataset belongs
      H5Gclose(
          H5Gcreate2(group, "Strain", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
    } else {
      WriteStrain(in, group);
    }
    H5Gclose(group);
  }
  H5Fflush(file, H5F_SCOPE_GLOBAL);
  std::vector<std::uint8_t> image;
  const ssize_t size = H5Fget_file_image(file, nullptr, 0);
  if (size > 0) {
    image.resize(static_cast<std::size_t>(size));
    H5Fget_file_image(file, image.data(), image.size());
  }
  H5Fclose(file);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::Input in(data, size);
  const std::vector<std::uint8_t> image = MakeFile(in);
  if (image.empty()) return 0;
  wave::StrainFault fault;
  const auto s = wave::ReadStrainImageInProcess(image, "input", &fault);
  if (!s) {
    fuzz::Check(fault.file == "input" && !fault.fault.empty() &&
                    fault.Message().find('\n') == std::string::npos,
                "a refusal names the file and says why in one line",
                fault.Message());
    return 0;
  }
  fuzz::Check(s->rate > 0 && s->spacing > 0, "a whole rate",
              std::to_string(s->rate));
  fuzz::Check(s->samples.size() >= 2, "at least two samples", "");
  for (double v : s->samples)
    fuzz::Check(std::isfinite(v), "every sample finite", "");
  const auto both = wave::StrainData::Make(*s, *s, &fault);
  if (!both) {
    fuzz::Check(fault.Message().find('\n') == std::string::npos,
                "a refusal in one line", fault.Message());
    return 0;
  }
  // A short chirp-like template, its peak near the middle of the record.
  std::vector<double> time, value;
  for (int j = 0; j < 64; ++j) {
    time.push_back(j / static_cast<double>(s->rate));
    value.push_back(std::sin(0.3 * j + 0.01 * j * j) * j);
  }
  const double middle = both->Start() + (both->End() - both->Start()) / 2;
  const auto r = wave::CompareWaveform(*both, middle, time, value);
  if (r)
    fuzz::Check(std::isfinite(r->network) && r->network >= 0, "a finite SNR",
                std::to_string(r->network));
  return 0;
}
