/*
 * Writes small HDF5 strain files for tests, each whole or with one chosen fault, and supplies
 * seeded noise to fill them and a fresh folder to hold them. WriteStrainFile builds the group
 * "strain", and unless told not to, the dataset "Strain" of doubles with its three attributes,
 * each written through DoubleAttribute. The spec's fault fields drop the dataset, drop one
 * attribute, give Npoints another value or change the stored float type. Built without HDF5, no
 * file is written and the result is false.
 */
#include "support/strain_files.h"

#include <unistd.h>

#ifdef TESSK_HAVE_HDF5
#include <hdf5.h>
#endif

#include <cmath>
#include <filesystem>

#include "form/rng.h"

namespace tessk::support {

#ifdef TESSK_HAVE_HDF5

namespace {

bool DoubleAttribute(hid_t on, const char* name, double v) {
  const hid_t space = H5Screate(H5S_SCALAR);
  const hid_t attr =
      H5Acreate2(on, name, H5T_IEEE_F64LE, space, H5P_DEFAULT, H5P_DEFAULT);
  // The value is written only when the attribute was created; the attribute is closed only if
  // valid, the scalar space always.
  const bool ok = attr >= 0 && H5Awrite(attr, H5T_NATIVE_DOUBLE, &v) >= 0;
  if (attr >= 0) H5Aclose(attr);
  H5Sclose(space);
  return ok;
}

}  // namespace

bool WriteStrainFile(const std::string& path, const StrainFileSpec& spec) {
  const hid_t file =
      H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
  // H5F_ACC_TRUNC overwrites an existing file of that name.
  if (file < 0) return false;
  bool ok = true;
  const hid_t group =
      H5Gcreate2(file, "strain", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  if (!spec.noStrainDataset) {
    const hsize_t dims[1] = {spec.samples.size()};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    // An odd float: a double's layout with another exponent bias, a type
    // the library can describe and convert but no writer of strain uses.
    const hid_t stored = H5Tcopy(H5T_IEEE_F64LE);
    if (spec.oddFloat) H5Tset_ebias(stored, 1000);
    const hid_t set = H5Dcreate2(group, "Strain", stored, space, H5P_DEFAULT,
                                 H5P_DEFAULT, H5P_DEFAULT);
    H5Tclose(stored);
    // The library converts the native doubles to the stored type as it writes.
    ok = set >= 0 && H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL,
                              H5P_DEFAULT, spec.samples.data()) >= 0;
    // With 512 samples and no npoints given, Npoints is 512.
    const double points =
        spec.npoints.value_or(static_cast<double>(spec.samples.size()));
    // With rate 256, Xspacing is 1/256 = 0.00390625 s. Once ok is false, the && skips the
    // remaining attributes.
    for (const auto& [name, value] :
         {std::pair{"Xstart", spec.start},
          std::pair{"Xspacing", 1.0 / spec.rate}, std::pair{"Npoints", points}})
      if (spec.skipAttribute != name)
        ok = ok && DoubleAttribute(set, name, value);
    if (set >= 0) H5Dclose(set);
    H5Sclose(space);
  }
  H5Gclose(group);
  H5Fclose(file);
  return ok;
}

#else

// Without the library no file is written; the tests that need one skip.
bool WriteStrainFile(const std::string&, const StrainFileSpec&) {
  return false;
}

#endif

std::vector<double> WhiteNoise(std::uint64_t seed, std::size_t n) {
  // Sums of twelve uniforms less 6: near enough to normal, variance 1.
  form::Rng rng;
  // The same seed gives the same sequence, hence the same noise.
  rng.Seed(static_cast<double>(seed));
  std::vector<double> v(n);
  for (double& x : v) {
    double s = -6;
    for (int k = 0; k < 12; ++k) s += rng.Next();
    x = s;
  }
  return v;
}

std::string ScratchFolder(const std::string& name) {
  namespace fs = std::filesystem;
  // The process id keeps parallel test processes apart: name "read" gives tessk-read-<pid>.
  const fs::path dir = fs::temp_directory_path() /
                       ("tessk-" + name + "-" + std::to_string(::getpid()));
  std::error_code ec;
  // The error-code form makes a missing folder no error; leftovers from an earlier use of the same
  // name and pid are removed.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace tessk::support
