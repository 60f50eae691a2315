/*
 * Turns --vary and --shard arguments into a sweep plan and runs its rows. Each Axis holds one
 * control write and its list of values. SweepPlan numbers rows as a mixed-radix count over the
 * axes, and Spec turns a row number into the base RunSpec plus one write per axis. RunRows shares
 * the chosen rows among threads through one atomic counter and collects the results in row order.
 */
#include "app/cli/sweep.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/cli/usage.h"
#include "form/numtext.h"

namespace tessk::cli {

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);) parts.push_back(part);
  // getline drops a trailing empty field, so "1,2," must still yield three parts; Numbers then
  // rejects the empty one.
  if (!s.empty() && s.back() == sep) parts.emplace_back();
  return parts;
}

std::vector<double> Numbers(const std::vector<std::string>& parts,
                            const std::string& arg) {
  std::vector<double> v;
  for (const std::string& p : parts) {
    const auto d = form::StrictVal(p);
    // Empty, non-numeric, infinite and NaN parts are all refused, so every axis value is finite.
    if (!d || !std::isfinite(*d))
      throw UsageError{"bad value for --vary: '" + arg + "'"};
    v.push_back(*d);
  }
  return v;
}

std::vector<double> Range(const std::vector<double>& p,
                          const std::string& arg) {
  // Refuses a range whose step is zero or points away from TO.
  if (p.size() != 3 || p[2] == 0 || (p[1] - p[0]) / p[2] < 0)
    throw UsageError{"bad range for --vary: '" + arg + "' (FROM:TO:STEP)"};
  // A step that lands on TO up to rounding still reaches it.
  const double n = std::floor((p[1] - p[0]) / p[2] + 1e-9);
  // The range yields n+1 values, so at most kMaxRows values pass this check.
  if (n >= static_cast<double>(kMaxRows))
    throw UsageError{"--vary range has too many values: '" + arg + "'"};
  std::vector<double> values;
  const auto count = form::FloorInt<std::int64_t>(n);
  for (std::int64_t i = 0; i <= count; ++i)
    values.push_back(p[0] + static_cast<double>(i) * p[2]);
  return values;
}

}  // namespace

std::string ValueText(double v) { return form::Str(v); }

Axis ParseAxis(const std::string& arg) {
  auto w = ParseWrite(arg);
  if (!w || w->value.empty())
    throw UsageError{"bad value for --vary: '" + arg +
                     "' (NAME=FROM:TO:STEP or NAME=V1,V2,...)"};
  Axis a{*w, arg, {}};
  // A colon marks FROM:TO:STEP; anything else is read as a comma list.
  if (w->value.find(':') != std::string::npos) {
    a.values = Range(Numbers(Split(w->value, ':'), arg), arg);
    return a;
  }
  a.values = Numbers(Split(w->value, ','), arg);
  // The same value twice would run the same row twice and leave a plot
  // with two points at one place.
  for (std::size_t i = 0; i < a.values.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (ValueText(a.values[i]) == ValueText(a.values[j]))
        throw UsageError{"--vary lists a value twice: '" + arg + "'"};
  return a;
}

Shard ParseShard(const std::string& arg) {
  const auto slash = arg.find('/');
  const auto k = form::StrictVal(arg.substr(0, slash));
  const auto n = slash == std::string::npos
                     ? std::nullopt
                     : form::StrictVal(arg.substr(slash + 1));
  // K and N must be whole numbers with 1 <= K <= N <= kMaxRows; without a slash, N is missing and
  // the argument is refused.
  if (!k || !n || *k != std::floor(*k) || *n != std::floor(*n) || *k < 1 ||
      *k > *n || *n > static_cast<double>(kMaxRows))
    throw UsageError{"bad value for --shard: '" + arg +
                     "' (K/N with K from 1 to N)"};
  return {form::FloorInt<std::int64_t>(*k), form::FloorInt<std::int64_t>(*n)};
}

std::int64_t SweepPlan::Rows() const {
  std::int64_t n = 1;
  // The row count is the product of the axis sizes; a plan with no axes has exactly one row, the
  // base spec.
  for (const Axis& a : axes) n *= static_cast<std::int64_t>(a.values.size());
  return n;
}

std::vector<std::size_t> SweepPlan::ValueIndices(std::int64_t row) const {
  std::vector<std::size_t> idx(axes.size());
  // The last axis varies fastest. With axes of sizes 2 and 3, row 4 gives idx[1] = 4 % 3 = 1, then
  // row = 1 and idx[0] = 1.
  for (std::size_t k = axes.size(); k-- > 0;) {
    const auto size = static_cast<std::int64_t>(axes[k].values.size());
    idx[k] = static_cast<std::size_t>(row % size);
    row /= size;
  }
  return idx;
}

RunSpec SweepPlan::Spec(std::int64_t row) const {
  RunSpec spec = base;
  const auto idx = ValueIndices(row);
  for (std::size_t k = 0; k < axes.size(); ++k) {
    Write w = axes[k].write;
    w.value = ValueText(axes[k].values[idx[k]]);
    // Axis writes go after the base spec's --set writes, so they are applied later than those.
    spec.set.push_back(w);
  }
  return spec;
}

std::string SweepPlan::AxisHeader() const {
  if (axes.size() == 1) return "value";
  std::string s;
  for (const Axis& a : axes) {
    if (!s.empty()) s += ',';
    s += a.write.spelled;
  }
  return s;
}

std::string SweepPlan::ValueCells(std::int64_t row) const {
  const auto idx = ValueIndices(row);
  std::string s;
  // Appended piece by piece: GCC 12 at -O3 takes "," + string for an
  // overlapping copy (-Wrestrict).
  for (std::size_t k = 0; k < axes.size(); ++k) {
    if (k) s += ',';
    s += ValueText(axes[k].values[idx[k]]);
  }
  return s;
}

std::vector<std::int64_t> SweepPlan::ShardRows(const Shard& s) const {
  std::vector<std::int64_t> rows;
  // Shard K of N takes every Nth row, starting at row K-1. For example, 2/3 over 7 rows takes rows
  // 1 and 4.
  for (std::int64_t i = s.k - 1; i < Rows(); i += s.n) rows.push_back(i);
  return rows;
}

std::vector<RunResult> RunRows(const SweepPlan& plan,
                               const std::vector<std::int64_t>& rows, int jobs,
                               const std::function<void()>& onDone) {
  // Each slot belongs to one position in `rows` and is written by only one worker, so it needs no
  // lock.
  std::vector<RunResult> results(rows.size());
  std::atomic<std::size_t> next{0};
  std::mutex doneMutex;
  auto worker = [&] {
    // The atomic post-increment hands each index to exactly one thread.
    for (std::size_t i; (i = next++) < rows.size();) {
      RunSpec spec = plan.Spec(rows[i]);
      spec.drawOrbit = spec.drawGraph = false;  // a sweep keeps no pictures
      results[i] = Runner(spec).Run();
      if (onDone) {
        std::lock_guard lock(doneMutex);
        onDone();
      }
    }
  };
  // The job count is clamped to between 1 and the number of rows. The calling thread works too, so
  // the pool starts one thread fewer.
  const std::size_t threads =
      std::min(static_cast<std::size_t>(std::max(jobs, 1)),
               std::max<std::size_t>(rows.size(), 1));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  return results;
}

}  // namespace tessk::cli
