#include "app/cli/options.h"

#include <cmath>
#include <optional>

#include "app/cli/usage.h"
#include "form/numtext.h"
#include "scenarios/catalogue.h"
#include "ui/run_link.h"

namespace tessk::cli {

namespace {

long long StrictInt(const std::string& opt, const std::string& v, long long lo,
                    long long hi) {
  const auto d = form::StrictVal(v);
  if (!d || *d != std::floor(*d) || *d < static_cast<double>(lo) ||
      *d > static_cast<double>(hi))
    throw UsageError{"bad value for " + opt + ": '" + v + "'"};
  return form::FloorInt<long long>(*d);
}

Write ParseWriteArg(const std::string& opt, const std::string& v) {
  auto w = ParseWrite(v);
  if (!w)
    throw UsageError{"bad value for " + opt + ": '" + v + "' (NAME=VALUE)"};
  return *w;
}

}  // namespace

std::string Spelled(const Write& w) { return w.spelled + '=' + w.value; }

Options ParseOptions(const std::vector<std::string>& a, Command command) {
  const bool run = command == Command::Run;
  const bool fit = command == Command::Fit;
  // A fit's grid and polish are sweep rows: it takes the sweep's options.
  const bool sweep = command == Command::Sweep || fit;
  Options o;
  bool haveSteps = false, haveSeed = false;
  std::optional<ui::RunLink> link;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= a.size())
        throw UsageError{"option " + opt + " needs a value"};
      return a[++i];
    };
    if (opt == "--scenario") {
      o.spec.scenario = static_cast<int>(
          StrictInt(opt, value(), 1, scenarios::kScenarioCount));
      o.haveScenario = true;
    } else if (opt == "--steps") {
      o.spec.steps = StrictInt(opt, value(), 0, 4'000'000'000'000LL);
      haveSteps = true;
    } else if (opt == "--seed") {
      const std::string& v = value();
      if (!form::StrictVal(v))
        throw UsageError{"bad value for --seed: '" + v + "'"};
      o.spec.seed = v;
      haveSeed = true;
    } else if (opt == "--before") {
      o.spec.before.push_back(ParseWriteArg(opt, value()));
    } else if (opt == "--set") {
      o.spec.set.push_back(ParseWriteArg(opt, value()));
    } else if (opt == "--quiet") {
      o.quiet = true;
    } else if (opt == "--strain") {
      o.strainDir = value();
    } else if (opt == "--event") {
      const std::string& v = value();
      const auto d = form::StrictVal(v);
      if (!d || !std::isfinite(*d))
        throw UsageError{"bad value for --event: '" + v + "' (a GPS time)"};
      o.event = *d;
      o.eventText = v;
    } else if (run && opt == "--strain-png") {
      o.strainPng = value();
    } else if (run && opt == "--trace") {
      o.trace = value();
    } else if (run && opt == "--orbit-png") {
      o.orbitPng = value();
    } else if (run && opt == "--graph-png") {
      o.graphPng = value();
    } else if (run && opt == "--link") {
      std::string error;
      link = ui::ParseRunLink(value(), &error);
      if (!link) throw UsageError{"bad value for --link: " + error};
    } else if (run && opt == "--from") {
      o.from = value();
    } else if ((run || fit) && opt == "--save") {
      o.save = value();
    } else if (fit && opt == "--maximize") {
      o.maximize = value();
      if (o.maximize != "match" && o.maximize != "snr")
        throw UsageError{"bad value for --maximize: '" + o.maximize +
                         "' (match or snr)"};
    } else if (fit && opt == "--grid") {
      o.grid = static_cast<int>(StrictInt(opt, value(), 1, 1000));
    } else if (fit && opt == "--evals") {
      o.evals = StrictInt(opt, value(), 1, 1'000'000);
    } else if (sweep && opt == "--vary") {
      if (o.vary.size() == kMaxAxes)
        throw UsageError{"--vary may be given at most 3 times"};
      o.vary.push_back(value());
    } else if (sweep && opt == "--jobs") {
      o.jobs = static_cast<int>(StrictInt(opt, value(), 1, 256));
    } else if (sweep && !fit && opt == "--shard") {
      o.shard = ParseShard(value());
    } else if (sweep && opt == "--out") {
      o.out = value();
    } else if (sweep && !fit && opt == "--plot") {
      o.plot = value();
    } else if (sweep && !fit && opt == "--plot-column") {
      o.plotColumn = value();
    } else {
      throw UsageError{"unknown option '" + opt + "'"};
    }
  }
  if (o.strainDir.empty()) {
    if (o.event) throw UsageError{"--event needs --strain DIR"};
    if (!o.strainPng.empty())
      throw UsageError{"--strain-png needs --strain DIR"};
  }
  if (fit && o.maximize.empty())
    throw UsageError{"missing --maximize match|snr"};
  if (fit && o.maximize == "snr" && o.strainDir.empty())
    throw UsageError{"--maximize snr needs --strain DIR"};
  if (link) {
    // The link clicks its scenario with its seed and makes its writes
    // first; --set writes given beside it follow them. Its tick is the
    // number of steps unless --steps says otherwise.
    if (o.haveScenario || haveSeed)
      throw UsageError{"--link names the scenario and seed itself"};
    if (!o.from.empty())
      throw UsageError{"--from and --link exclude each other"};
    o.spec.scenario = link->scenario;
    o.haveScenario = true;
    o.spec.seed = link->seed;
    o.spec.set.insert(o.spec.set.begin(), link->set.begin(), link->set.end());
    if (link->tick && !haveSteps) o.spec.steps = *link->tick;
  }
  if (!o.from.empty()) {
    // A run opened from a snapshot goes on where it was: nothing chooses a
    // scenario or writes before the click.
    if (o.haveScenario)
      throw UsageError{"--from and --scenario exclude each other"};
    if (o.spec.seed) throw UsageError{"--seed has no use with --from"};
    if (!o.spec.before.empty())
      throw UsageError{"--before has no use with --from (use --set)"};
    return o;
  }
  if (!o.haveScenario)
    throw UsageError{"missing --scenario N (or --from FILE)"};
  return o;
}

void LoadStrain(Options& o) {
  if (o.strainDir.empty()) return;
  wave::StrainFault fault;
  auto data = wave::LoadStrainFolder(o.strainDir, &fault);
  if (!data) throw UsageError{fault.Message()};
  const std::optional<double> event = o.event ? o.event : data->DefaultEvent();
  if (!event)
    throw UsageError{"--event GPS is needed: the files ('" + data->H1File() +
                     "', ...) do not hold GW150914"};
  if (auto outside = data->CheckEvent(*event))
    throw UsageError{outside->Message()};
  o.spec.strain = std::move(data);
  o.spec.eventGps = *event;
}

void CheckWrites(const RunSpec& spec) {
  form::HeadlessPlatform p;
  form::Runtime rt(p);
  Zenit z(rt);
  for (const auto* list : {&spec.before, &spec.set})
    for (const Write& w : *list)
      if (auto msg = CheckWrite(z, w); !msg.empty()) throw UsageError{msg};
}

}  // namespace tessk::cli
