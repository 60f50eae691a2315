// The fields of the main window's state structs as a snapshot holds them:
// one line per field, f(name, member, bounds), in the order of the struct.
// A field added to one of the structs is saved and restored by adding its
// line here; the snapshot tests fail until every field has one.
//
// The bounds are what the model can hold (a saved value outside them is
// refused): kAnyValue where a person's input can reach the field through
// the physics (garbage in a text box makes infinities, and those NaNs), a
// range where the program alone writes the field.
#pragma once

#include <type_traits>

#include "engine/state.h"
#include "form/bounds.h"
#include "scenarios/state.h"
#include "wave/state.h"

namespace tessk::ui {

using form::Bounds;
using form::kAnyValue;

// A whole number within lo..hi (the member's type may be floating).
constexpr Bounds Whole(double lo, double hi) { return {lo, hi, true, true}; }
inline constexpr Bounds kFinite{kAnyValue.lo, kAnyValue.hi, true};

// S is the struct, const when saving.
template <class S, class F>
requires std::is_same_v<std::remove_const_t<S>, engine::EngineState>
void StateFields(S& e, F&& f) {
  namespace en = engine;
  f("PosX", e.PosX, kAnyValue);
  f("PosY", e.PosY, kAnyValue);
  f("MomX", e.MomX, kAnyValue);
  f("MomY", e.MomY, kAnyValue);
  f("Grav", e.Grav, kAnyValue);
  f("BodyType", e.BodyType, Whole(0, 3));
  f("ColR", e.ColR, Whole(0, 255));
  f("ColG", e.ColG, Whole(0, 255));
  f("ColB", e.ColB, Whole(0, 255));
  f("Gone", e.Gone, Whole(0, 1));
  f("Spin", e.Spin, kAnyValue);
  f("GravOriginX", e.GravOriginX, kAnyValue);
  f("GravOriginY", e.GravOriginY, kAnyValue);
  f("DotX", e.DotX, kAnyValue);
  f("DotY", e.DotY, kAnyValue);
  f("TrailX", e.TrailX, kAnyValue);
  f("TrailY", e.TrailY, kAnyValue);
  f("TrailG", e.TrailG, kAnyValue);
  f("TopBody", e.TopBody, Whole(0, 32767));
  f("MinorRadius", e.MinorRadius, kAnyValue);
  f("GExp", e.GExp, kAnyValue);
  f("GConst", e.GConst, kAnyValue);
  f("Pi", e.Pi, kFinite);
  f("TwoPi", e.TwoPi, kFinite);
  f("VelScale", e.VelScale, kFinite);
  f("WrapDiv", e.WrapDiv, Whole(0, 2));
  f("DarkFric", e.DarkFric, kAnyValue);
  f("BindRate", e.BindRate, kAnyValue);
  f("TickCount", e.TickCount, Whole(0, en::kTrailWrap - 1));
  f("TickWraps", e.TickWraps, Whole(0, kAnyValue.hi));
  f("DelayTicks", e.DelayTicks, kAnyValue);
  f("PairDist", e.PairDist, kAnyValue);
  f("PairDistMin", e.PairDistMin, kAnyValue);
  f("PairDistMax", e.PairDistMax, kAnyValue);
  f("FuseFlag", e.FuseFlag, Whole(0, en::kFused));
  f("LostEnergy", e.LostEnergy, kAnyValue);
  f("MassLost", e.MassLost, kAnyValue);
  f("MergeState", e.MergeState, Whole(0, 1111));
  f("PairStage", e.PairStage, Whole(en::kPairWhole, en::kPairMerger));
  f("SpinSign", e.SpinSign, Whole(-1, 1));
  f("BorderDeath", e.BorderDeath, Whole(0, en::kBorderDied));
  f("OrbitMode", e.OrbitMode, Whole(0, en::kOrbitSurfaces));
  f("EinsteinV", e.EinsteinV, kAnyValue);
  f("VerifyText", e.VerifyText, kAnyValue);
}

template <class S, class F>
requires std::is_same_v<std::remove_const_t<S>, wave::WaveState>
void StateFields(S& w, F&& f) {
  f("MountPos", w.MountPos, kAnyValue);
  f("MountVel", w.MountVel, kAnyValue);
  f("Strain", w.Strain, kAnyValue);
  f("Strain1", w.Strain1, kAnyValue);
  f("Strain2", w.Strain2, kAnyValue);
  f("GraphX", w.GraphX, kAnyValue);
  f("ClockSecs", w.ClockSecs, Whole(0, kAnyValue.hi));
  f("ClockFrac", w.ClockFrac, Whole(0, 99999));
  f("TimeMarks", w.TimeMarks, Whole(0, 1));
  f("SpotX", w.SpotX, kAnyValue);
  f("SpotY", w.SpotY, kAnyValue);
  f("SpinAngle", w.SpinAngle, kAnyValue);
  f("SpotCount", w.SpotCount, kAnyValue);
  f("SpotRad", w.SpotRad, kAnyValue);
  f("MountRecord", w.MountRecord, kAnyValue);
  f("RecordTicks", w.RecordTicks, Whole(0, kAnyValue.hi));
  f("PenTrailX", w.PenTrailX, kAnyValue);
  f("PenTrailSweep", w.PenTrailSweep, Whole(0, kAnyValue.hi));
  f("GraphClears", w.GraphClears, Whole(0, kAnyValue.hi));
  f("PenX", w.PenX, kAnyValue);
  f("PenDrew", w.PenDrew, kAnyValue);
}

template <class S, class F>
requires std::is_same_v<std::remove_const_t<S>, wave::ConstructState>
void StateFields(S& cx, F&& f) {
  f("CxPhase", cx.CxPhase, kAnyValue);
  f("CxAngle", cx.CxAngle, kAnyValue);
  f("CxRate", cx.CxRate, kAnyValue);
  f("CxArm", cx.CxArm, kAnyValue);
  f("CxGrow", cx.CxGrow, kAnyValue);
  f("CxRateMul", cx.CxRateMul, kAnyValue);
  f("CxAcc1", cx.CxAcc1, kAnyValue);
  f("CxAcc2", cx.CxAcc2, kAnyValue);
  f("CxAcc3", cx.CxAcc3, kAnyValue);
  f("CxAcc4", cx.CxAcc4, kAnyValue);
  f("RodX", cx.RodX, kAnyValue);
  f("RodY", cx.RodY, kAnyValue);
  f("ProbeDX", cx.ProbeDX, kAnyValue);
  f("ProbeDY", cx.ProbeDY, kAnyValue);
}

template <class S, class F>
requires std::is_same_v<std::remove_const_t<S>, scenarios::ScenarioState>
void StateFields(S& s, F&& f) {
  f("TrCount", s.TrCount, Whole(-32000, 32000));
  f("ScenarioNo", s.ScenarioNo, Whole(0, 37));
  f("EditorRefresh", s.EditorRefresh, kAnyValue);
}

}  // namespace tessk::ui
