// Sweeps: a grid of up to three settings, the scenario run once per
// combination, the rows shared among worker threads, or among the machines
// of a cluster by shards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/cli/runner.h"

namespace tessk::cli {

// One --vary: a control and the values written into it, in the order given.
struct Axis {
  Write write;          // the control (its value is set per row)
  std::string spelled;  // the argument as given, NAME=FROM:TO:STEP or a list
  std::vector<double> values;
};

constexpr std::size_t kMaxAxes = 3;
constexpr std::int64_t kMaxRows = 1'000'000;

// Parses NAME=FROM:TO:STEP (FROM, FROM+STEP, ... up to TO) or NAME=v1,v2,...
// Throws UsageError naming the argument.
Axis ParseAxis(const std::string& arg);

// Rows whose index i has i mod n == k - 1 (k from 1 to n).
struct Shard {
  std::int64_t k = 1;
  std::int64_t n = 1;
};
Shard ParseShard(const std::string& arg);  // "K/N"; throws UsageError

struct SweepPlan {
  RunSpec base;  // the scenario and the fixed settings
  std::vector<Axis> axes;

  // Every combination, the first axis varying slowest.
  std::int64_t Rows() const;
  // The index of each axis's value in the given row.
  std::vector<std::size_t> ValueIndices(std::int64_t row) const;
  // base plus one write per axis, applied after the --set writes.
  RunSpec Spec(std::int64_t row) const;
  // "value" for one axis, else the controls as spelled ("TXGspeed,TXdark").
  std::string AxisHeader() const;
  // The values written in the row, as written, joined by commas.
  std::string ValueCells(std::int64_t row) const;
  // The rows of one shard, in order.
  std::vector<std::int64_t> ShardRows(const Shard& s) const;
};

// The text a value is written as (and shown in the CSV).
std::string ValueText(double v);

// Runs the given rows on up to `jobs` threads (at least one) and returns
// their results in the same order. onDone (if set) is called once after each
// row, never by two threads at once.
std::vector<RunResult> RunRows(const SweepPlan& plan,
                               const std::vector<std::int64_t>& rows, int jobs,
                               const std::function<void()>& onDone = {});

}  // namespace tessk::cli
