#include "wave/strain_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "form/numtext.h"

#ifdef TESSK_HAVE_HDF5
#include <hdf5.h>
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#define TESSK_STRAIN_APART 1
#endif
#endif

namespace tessk::wave {

std::string StrainFault::Message() const {
  if (fault.empty()) return "'" + file + "'";
  return "'" + file + "': " + fault;
}

namespace {

// The eight bytes an HDF5 file starts with; the library also looks for them
// at 512, 1024, 2048, ... bytes (after a user block).
constexpr std::uint8_t kSignature[8] = {0x89, 'H',  'D',  'F',
                                        '\r', '\n', 0x1a, '\n'};

bool HasSignature(std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at + sizeof kSignature <= bytes.size();
       at = at == 0 ? 512 : at * 2)
    if (std::memcmp(bytes.data() + at, kSignature, sizeof kSignature) == 0)
      return true;
  return false;
}

std::optional<StrainSeries> Fail(StrainFault* fault, const std::string& file,
                                 const std::string& what) {
  if (fault) *fault = {file, what};
  return std::nullopt;
}

#ifdef TESSK_HAVE_HDF5

// The samples per second of a spacing, when it is a whole number.
std::optional<int> RateOf(double spacing) {
  if (!(spacing > 0) || !std::isfinite(spacing)) return std::nullopt;
  const double rate = 1.0 / spacing;
  const double whole = std::round(rate);
  if (!(whole >= 1 && whole <= 1e7) || std::abs(rate - whole) > 1e-6 * whole)
    return std::nullopt;
  return form::FloorInt<int>(whole);
}

// The library keeps global state; one caller at a time.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

// Closes an HDF5 handle when it goes out of scope.
class Handle {
 public:
  Handle(hid_t id, herr_t (*close)(hid_t)) : id_(id), close_(close) {}
  ~Handle() {
    if (id_ >= 0) close_(id_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  hid_t get() const { return id_; }
  bool ok() const { return id_ >= 0; }

 private:
  hid_t id_;
  herr_t (*close_)(hid_t);
};

// Whether a stored number type is one of the standard IEEE floats or two's
// complement integers (either byte order). The library converts any type it
// can describe, but a damaged file can describe a float whose bit fields
// overlap or overrun its size, and converting those writes past the
// library's own buffers; H5Tequal compares every field, so only a type laid
// out exactly as a standard one is read.
bool StandardNumberType(hid_t type) {
  const hid_t standard[] = {
      H5T_IEEE_F32LE, H5T_IEEE_F32BE, H5T_IEEE_F64LE, H5T_IEEE_F64BE,
      H5T_STD_I8LE,   H5T_STD_I8BE,   H5T_STD_I16LE,  H5T_STD_I16BE,
      H5T_STD_I32LE,  H5T_STD_I32BE,  H5T_STD_I64LE,  H5T_STD_I64BE,
      H5T_STD_U8LE,   H5T_STD_U8BE,   H5T_STD_U16LE,  H5T_STD_U16BE,
      H5T_STD_U32LE,  H5T_STD_U32BE,  H5T_STD_U64LE,  H5T_STD_U64BE};
  return std::any_of(std::begin(standard), std::end(standard),
                     [type](hid_t s) { return H5Tequal(type, s) > 0; });
}

// A numeric attribute of one value, read as a double.
std::optional<double> NumberAttribute(hid_t dataset, const char* name,
                                      std::string* why) {
  if (H5Aexists(dataset, name) <= 0) {
    *why = "strain/Strain has no attribute " + std::string(name);
    return std::nullopt;
  }
  const Handle attr(H5Aopen(dataset, name, H5P_DEFAULT), H5Aclose);
  const Handle type(attr.ok() ? H5Aget_type(attr.get()) : -1, H5Tclose);
  const Handle space(attr.ok() ? H5Aget_space(attr.get()) : -1, H5Sclose);
  const H5T_class_t kind = type.ok() ? H5Tget_class(type.get()) : H5T_NO_CLASS;
  const hssize_t count =
      space.ok() ? H5Sget_simple_extent_npoints(space.get()) : -1;
  double v = 0;
  if (!(kind == H5T_INTEGER || kind == H5T_FLOAT) || count != 1 ||
      !StandardNumberType(type.get()) ||
      H5Aread(attr.get(), H5T_NATIVE_DOUBLE, &v) < 0 || !std::isfinite(v)) {
    *why =
        "attribute " + std::string(name) + " of strain/Strain is not a number";
    return std::nullopt;
  }
  return v;
}

std::optional<StrainSeries> ReadOpen(hid_t file, const std::string& name,
                                     StrainFault* fault) {
  if (H5Lexists(file, "strain", H5P_DEFAULT) <= 0 ||
      H5Lexists(file, "strain/Strain", H5P_DEFAULT) <= 0)
    return Fail(fault, name, "no dataset strain/Strain");
  const Handle set(H5Dopen2(file, "strain/Strain", H5P_DEFAULT), H5Dclose);
  if (!set.ok()) return Fail(fault, name, "strain/Strain is not a dataset");
  const Handle type(H5Dget_type(set.get()), H5Tclose);
  const H5T_class_t kind = type.ok() ? H5Tget_class(type.get()) : H5T_NO_CLASS;
  if (kind != H5T_FLOAT && kind != H5T_INTEGER)
    return Fail(fault, name, "strain/Strain does not hold numbers");
  if (!StandardNumberType(type.get()))
    return Fail(fault, name,
                "strain/Strain holds numbers in a layout that is not a "
                "standard one (a damaged file)");
  const Handle space(H5Dget_space(set.get()), H5Sclose);
  hsize_t dims[1] = {0};
  if (!space.ok() || H5Sget_simple_extent_ndims(space.get()) != 1 ||
      H5Sget_simple_extent_dims(space.get(), dims, nullptr) != 1)
    return Fail(fault, name, "strain/Strain is not one row of samples");
  if (dims[0] < 2)
    return Fail(fault, name, "strain/Strain holds fewer than two samples");
  if (dims[0] > static_cast<hsize_t>(kMaxStrainSamples))
    return Fail(fault, name,
                "strain/Strain holds more than " +
                    std::to_string(kMaxStrainSamples) + " samples");

  // The library trusts a compact or contiguous dataset's stored size, and
  // reads past its buffer where a damaged file says more samples than it
  // stores: such a file is refused before reading.
  const Handle create(H5Dget_create_plist(set.get()), H5Pclose);
  const H5D_layout_t layout =
      create.ok() ? H5Pget_layout(create.get()) : H5D_LAYOUT_ERROR;
  const std::size_t width = H5Tget_size(type.get());
  if (layout == H5D_LAYOUT_ERROR || width == 0 || width > 64)
    return Fail(fault, name, "strain/Strain cannot be read (a damaged file)");
  if ((layout == H5D_COMPACT || layout == H5D_CONTIGUOUS) &&
      H5Dget_storage_size(set.get()) < dims[0] * width)
    return Fail(fault, name,
                "strain/Strain stores fewer bytes than its samples need (a "
                "damaged file)");

  std::string why;
  const auto start = NumberAttribute(set.get(), "Xstart", &why);
  const auto spacing =
      start ? NumberAttribute(set.get(), "Xspacing", &why) : std::nullopt;
  const auto points =
      spacing ? NumberAttribute(set.get(), "Npoints", &why) : std::nullopt;
  if (!points) return Fail(fault, name, why);
  const auto count = static_cast<double>(dims[0]);
  if (*points != count)
    return Fail(fault, name,
                "Npoints " + form::Str(*points) + " disagrees with the " +
                    std::to_string(dims[0]) + " samples of strain/Strain");
  const std::optional<int> rate = RateOf(*spacing);
  if (!rate)
    return Fail(fault, name,
                "Xspacing " + form::Str(*spacing) +
                    " s is not a whole number of samples per second");

  StrainSeries s;
  s.file = name;
  s.start = *start;
  s.spacing = *spacing;
  s.rate = *rate;
  s.samples.resize(static_cast<std::size_t>(dims[0]));
  if (H5Dread(set.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT,
              s.samples.data()) < 0)
    return Fail(fault, name,
                "strain/Strain cannot be read (damaged, or compressed in a "
                "way this build cannot undo)");
  const auto bad = std::count_if(s.samples.begin(), s.samples.end(),
                                 [](double v) { return !std::isfinite(v); });
  if (bad > 0)
    return Fail(fault, name,
                "strain/Strain holds " + std::to_string(bad) +
                    " samples that are not numbers (a gap in the data)");
  return s;
}

#endif

}  // namespace

bool StrainFilesReadable() {
#ifdef TESSK_HAVE_HDF5
  return true;
#else
  return false;
#endif
}

#ifdef TESSK_HAVE_HDF5
namespace {

// Reads the bytes with the library, in this process; the caller holds the
// library's lock.
std::optional<StrainSeries> ReadLocked(std::span<const std::uint8_t> bytes,
                                       const std::string& name,
                                       StrainFault* fault) {
  // The library would print its own error stack on every failed call.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  // The core driver keeps the file in memory; without a backing store it
  // never writes to disk. The image is copied into the library.
  const Handle access(H5Pcreate(H5P_FILE_ACCESS), H5Pclose);
  if (!access.ok() || H5Pset_fapl_core(access.get(), 1 << 16, false) < 0 ||
      H5Pset_file_image(access.get(), const_cast<std::uint8_t*>(bytes.data()),
                        bytes.size()) < 0)
    return Fail(fault, name, "cannot be handed to the HDF5 library");
  const Handle file(H5Fopen("strain-image", H5F_ACC_RDONLY, access.get()),
                    H5Fclose);
  if (!file.ok())
    return Fail(fault, name, "a damaged HDF5 file (it cannot be opened)");
  return ReadOpen(file.get(), name, fault);
}

#ifdef TESSK_STRAIN_APART

// What the reading process sends back through its pipe: a header, then the
// samples or the fault's text.
struct Reply {
  std::uint64_t accepted = 0;  // 1: samples follow; 0: the fault's text
  std::uint64_t length = 0;    // samples, or bytes of text
  double start = 0;
  double spacing = 0;
  std::int64_t rate = 0;
};

// Moves all `size` bytes through `io` (read or write), as many calls as
// it takes; false at the end of the pipe or on an error.
template <class Io, class Byte>
bool Whole(Io io, int fd, Byte* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = io(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  return Whole(write, fd, static_cast<const char*>(data), size);
}

bool ReadAll(int fd, void* data, std::size_t size) {
  return Whole(read, fd, static_cast<char*>(data), size);
}

// The reading process: reads, sends the reply, and ends without running
// anything the parent registered to run at exit.
[[noreturn]] void ReadInChild(std::span<const std::uint8_t> bytes,
                              const std::string& name, int out) {
  // A library fault's report (a sanitizer's, or the C library's) has
  // nobody to read it; the parent says the file is damaged.
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) dup2(quiet, 2);
  // A damaged size can send the library round a loop for long, or ask for
  // gigabytes and clear them: the child gets a minute of processor time,
  // and memory for the largest record twice over beyond what it has.
  const rlimit cpu{60, 60};
  setrlimit(RLIMIT_CPU, &cpu);
  if (const long page = sysconf(_SC_PAGESIZE); page > 0) {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    if (statm >> pages) {
      const unsigned long long room =
          2ull * 8 * static_cast<unsigned long long>(kMaxStrainSamples) +
          2ull * bytes.size() + (256ull << 20);
      const rlimit memory{pages * static_cast<unsigned long long>(page) + room,
                          RLIM_INFINITY};
      setrlimit(RLIMIT_AS, &memory);
    }
  }
  StrainFault fault;
  const auto s = ReadLocked(bytes, name, &fault);
  Reply r;
  bool ok;
  if (s) {
    r = {1, s->samples.size(), s->start, s->spacing, s->rate};
    ok = WriteAll(out, &r, sizeof r) &&
         WriteAll(out, s->samples.data(), s->samples.size() * sizeof(double));
  } else {
    r.length = fault.fault.size();
    ok = WriteAll(out, &r, sizeof r) &&
         WriteAll(out, fault.fault.data(), fault.fault.size());
  }
  _exit(ok ? 0 : 1);
}

// The library has faults of its own on damaged files (reads and writes
// past its buffers in its attribute, heap and type code), which no check
// before it can rule out: the file is read in a child process, so such a
// fault ends the child, and here the file is refused as damaged.
std::optional<StrainSeries> ReadApart(std::span<const std::uint8_t> bytes,
                                      const std::string& name,
                                      StrainFault* fault) {
  const std::string damaged =
      "a damaged HDF5 file (the HDF5 library failed on it)";
  // Closed on exec: a process another thread starts meanwhile keeps no end
  // of it open (the parent's read would then never see the end).
  int pipes[2];
  if (pipe2(pipes, O_CLOEXEC) != 0)
    return Fail(fault, name, "cannot be read (no pipe for the reader)");
  const pid_t child = fork();
  if (child == 0) {
    close(pipes[0]);
    ReadInChild(bytes, name, pipes[1]);
  }
  close(pipes[1]);
  if (child < 0) {
    close(pipes[0]);
    return Fail(fault, name, "cannot be read (no process for the reader)");
  }
  Reply r;
  std::optional<StrainSeries> s;
  std::string text;
  bool whole = ReadAll(pipes[0], &r, sizeof r);
  if (whole && r.accepted == 1 && r.length >= 2 &&
      r.length <= static_cast<std::uint64_t>(kMaxStrainSamples)) {
    s.emplace();
    s->samples.resize(static_cast<std::size_t>(r.length));
    whole = ReadAll(pipes[0], s->samples.data(), r.length * sizeof(double));
  } else if (whole && r.accepted == 0 && r.length <= 4096) {
    text.resize(static_cast<std::size_t>(r.length));
    whole = ReadAll(pipes[0], text.data(), text.size());
  } else {
    whole = false;
  }
  close(pipes[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Fail(fault, name, damaged);
  if (!s) return Fail(fault, name, text);
  s->file = name;
  s->start = r.start;
  s->spacing = r.spacing;
  s->rate = static_cast<int>(r.rate);
  return s;
}

#endif

}  // namespace
#endif

namespace {

// Reads the bytes in a child process (`apart`, where processes can be
// made) or in this one.
std::optional<StrainSeries> Read(std::span<const std::uint8_t> bytes,
                                 const std::string& name, StrainFault* fault,
                                 [[maybe_unused]] bool apart) {
  if (!HasSignature(bytes)) return Fail(fault, name, "not an HDF5 file");
#ifdef TESSK_HAVE_HDF5
  // Held across the fork too: the child's copy of the library is then in
  // no other thread's midst.
  const std::lock_guard<std::mutex> hold(LibraryLock());
#ifdef TESSK_STRAIN_APART
  if (apart) return ReadApart(bytes, name, fault);
#endif
  return ReadLocked(bytes, name, fault);
#else
  return Fail(fault, name,
              "this build reads no HDF5 files (built without the HDF5 "
              "library)");
#endif
}

}  // namespace

std::optional<StrainSeries> ReadStrainImage(std::span<const std::uint8_t> bytes,
                                            const std::string& name,
                                            StrainFault* fault) {
  return Read(bytes, name, fault, true);
}

std::optional<StrainSeries> ReadStrainImageInProcess(
    std::span<const std::uint8_t> bytes, const std::string& name,
    StrainFault* fault) {
  return Read(bytes, name, fault, false);
}

std::optional<StrainSeries> ReadStrainFile(const std::string& path,
                                           StrainFault* fault) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return Fail(
        fault, path,
        std::filesystem::exists(path, ec) ? "not a file" : "no such file");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  // Up to a little more than the largest record's samples.
  constexpr std::uint64_t kMaxBytes =
      static_cast<std::uint64_t>(kMaxStrainSamples) * 8 + (64u << 20);
  char buf[1 << 16];
  while (in && bytes.size() <= kMaxBytes) {
    in.read(buf, sizeof buf);
    bytes.insert(bytes.end(), buf, buf + in.gcount());
  }
  if (!in && !in.eof()) return Fail(fault, path, "cannot be read");
  if (bytes.size() > kMaxBytes)
    return Fail(fault, path, "too large for a strain file");
  return ReadStrainImage(bytes, path, fault);
}

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsDetectorFile(const std::string& name, const std::string& prefix) {
  return name.rfind(prefix, 0) == 0 &&
         (EndsWith(name, ".hdf5") || EndsWith(name, ".h5"));
}

}  // namespace

std::optional<StrainFiles> FindStrainFiles(const std::string& folder,
                                           StrainFault* fault) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& what) -> std::optional<StrainFiles> {
    if (fault) *fault = {folder, what};
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return fail(fs::exists(folder, ec) ? "not a folder" : "no such folder");
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec))
    names.push_back(it->path().filename().string());
  if (ec) return fail("cannot be listed");
  // Directory order differs between file systems; sorted, the messages
  // below come out the same everywhere.
  std::sort(names.begin(), names.end());
  StrainFiles found;
  for (const auto& [prefix, detector, slot] :
       {std::tuple{"H-H1_", "H1", &found.h1},
        std::tuple{"L-L1_", "L1", &found.l1}}) {
    std::vector<std::string> hits;
    for (const std::string& n : names)
      if (IsDetectorFile(n, prefix)) hits.push_back(n);
    if (hits.empty())
      return fail(std::string("no ") + detector + " file (" + prefix +
                  "*.hdf5) in it");
    if (hits.size() > 1)
      return fail(std::string("more than one ") + detector + " file ('" +
                  hits[0] + "', '" + hits[1] + "')");
    *slot = (fs::path(folder) / hits[0]).string();
  }
  return found;
}

}  // namespace tessk::wave
