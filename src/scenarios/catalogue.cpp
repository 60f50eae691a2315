// The scenario catalogue: the 27 records and the routine that applies one.
#include "scenarios/catalogue.h"

#include <array>

#include "form/numtext.h"
#include "scenarios/scenarios.h"

namespace tessk::scenarios {

namespace {

// Builds a check write on element k of the Cosmos control array, with v as the 0 or 1 it receives;
// Cos(1, 0) through Cos(5, 0) clear the five elements that nearly every record sets.
constexpr Write Cos(int k, int v) { return {Do::Check, "Cosmos", k, v}; }
// Builds a check write on a single check box: index -1 makes the lookup ask for a control that is
// not part of an array.
constexpr Write Ck(const char* name, int v) { return {Do::Check, name, -1, v}; }
// Builds a text write on a single text box; value stays 0 because ApplyCatalogueWrite reads only
// the text for this kind.
constexpr Write Tx(const char* name, const char* text) {
  return {Do::Text, name, -1, 0, text};
}
// Graph speed options OpLIGO(0)..(4), captioned "1", "3", "5", "10", "15".
constexpr Write Ligo(int k) { return {Do::Select, "OpLIGO", k}; }
// Show and Hide leave index at its default of -1, so the control is looked up as a single control
// and may be of any kind.
constexpr Write Show(const char* name) { return {Do::Show, name}; }
constexpr Write Hide(const char* name) { return {Do::Hide, name}; }
// Names no control; ApplyCatalogueWrite handles this kind by zeroing the construct state in cx_
// without any lookup in the window.
constexpr Write ConstructReset() { return {Do::ConstructReset}; }

// The ordered writes of each scenario (physics options, graph speed,
// collision and display fields).
// clang-format off
constexpr Write kWrites1[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 0), Ligo(1),
    Ck("CHboth", 0), Tx("TXBrate", "0.08"), Tx("TXbind", "42"),
    Tx("TXmerge", "0.99")};
// CHboth goes to 0 and later to 1, and TXbind, TXBrate, TXSpinTransfer and TXmerge are each
// written twice, so the values that stand are the later ones (TXBrate "0.15", TXmerge "1"),
// applied after any defaults the intervening handlers fill in.
constexpr Write kWrites2[] = {
    Tx("TXSpinTransfer", "0.15"), Tx("TXBrate", "0.03"), Tx("TXmerge", "0.98"),
    Tx("TXbind", "50"), Ck("CHboth", 0), Cos(1, 1), Cos(2, 0), Cos(3, 1),
    Ck("ChDist", 1), Tx("TXGspeed", "1"), Cos(4, 0), Cos(5, 0), Ligo(1),
    Ligo(1), Ck("CHboth", 1), Tx("TXbind", "50"), Tx("TXBrate", "0.15"),
    Tx("TXSpinTransfer", "0.05"), Tx("TXfricSurf", "1"), Tx("TXmerge", "1"),
    Tx("TXmix", "1"), Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Only list that writes both TXSpinTransfer and TXyield as "0" while Cos(1) is on; ChDist is
// cleared explicitly.
constexpr Write kWrites3[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 0), Ck("ChDist", 0), Cos(4, 0), Cos(5, 0),
    Ligo(1), Ck("CHboth", 0), Tx("TXbind", "75"), Tx("TXBrate", "0.15"),
    Tx("TXSpinTransfer", "0"), Tx("TXyield", "0"), Tx("TXfricSurf", "0.999"),
    Tx("TXmerge", "1"), Tx("TXmix", "1"), Tx("TXschwarz", "2.94"),
    Tx("Text3", "12")};
// Same sequence as kWrites2 except that Cos(1) and Cos(3) stay 0 and neither ChDist nor TXGspeed
// is written; scenarios 2 and 4 also share their spin periods and body starts.
constexpr Write kWrites4[] = {
    Tx("TXSpinTransfer", "0.15"), Tx("TXBrate", "0.03"), Tx("TXmerge", "0.98"),
    Tx("TXbind", "50"), Ck("CHboth", 0), Cos(1, 0), Cos(2, 0), Cos(3, 0),
    Cos(4, 0), Cos(5, 0), Ligo(1), Ligo(1), Ck("CHboth", 1), Tx("TXbind", "50"),
    Tx("TXBrate", "0.15"), Tx("TXSpinTransfer", "0.05"), Tx("TXfricSurf", "1"),
    Tx("TXmerge", "1"), Tx("TXmix", "1"), Tx("TXschwarz", "2.94"),
    Tx("Text3", "12")};
// TXdark is written right after Cos(4) is set to 1, so its value follows whatever that check box's
// handler puts there.
constexpr Write kWrites5[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Ck("ChDist", 0), Cos(4, 1), Cos(5, 0),
    Tx("TXdark", "0.0004"), Ligo(1), Ck("CHboth", 0), Tx("TXbind", "45"),
    Tx("TXBrate", "0.15"), Tx("TXfricSurf", "1"), Tx("TXmerge", "1"),
    Tx("TXmix", "1"), Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Differs from kWrites5 in turning Cos(5) on as well and selecting graph speed option 2 instead of
// 1.
constexpr Write kWrites6[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Ck("ChDist", 0), Cos(4, 1), Cos(5, 1),
    Tx("TXdark", "0.0004"), Ligo(2), Ck("CHboth", 0), Tx("TXbind", "50"),
    Tx("TXBrate", "0.1"), Tx("TXSpinTransfer", "0.2"), Tx("TXyield", "0.0004"),
    Tx("TXfricSurf", "1"), Tx("TXmerge", "1"), Tx("TXmix", "1"),
    Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Only list that ticks CheckTime; every Cosmos element but 5 is cleared after the graph speed and
// CHboth are set.
constexpr Write kWrites7[] = {
    Ligo(1), Ck("CHboth", 0), Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0),
    Cos(5, 1), Ck("CheckTime", 1), Tx("TXyield", "0.002"),
    Tx("TXSpinTransfer", "0.14"), Tx("TXBrate", "0.08"), Tx("TXbind", "100"),
    Tx("TXmerge", "1")};
// Newtonian pairs of scenarios 8, 10 and 11.
constexpr Write kWritesNewton[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 0), Ligo(1),
    Ck("CHboth", 0), Tx("TXBrate", "0.08"), Tx("TXbind", "50"),
    Tx("TXmerge", "1")};
// Writes the same ten values as kWritesNewton, but with the graph speed and CHboth first rather
// than after the Cosmos check boxes.
constexpr Write kWrites9[] = {
    Ligo(1), Ck("CHboth", 0), Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0),
    Cos(5, 0), Tx("TXBrate", "0.08"), Tx("TXbind", "50"), Tx("TXmerge", "1")};
// Cos(5) is on here and the list ends with TXfricSurf, after the collision fields.
constexpr Write kWrites12[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 1), Ligo(1),
    Ck("CHboth", 0), Tx("TXyield", "0.01"), Tx("TXbind", "25"),
    Tx("TXBrate", "0.04"), Tx("TXmerge", "1"), Tx("TXfricSurf", "1")};
// The record of scenario 13 sets writesBeforeTuning to 1, so only Ligo(3) is applied before TXtune
// and TXfine are written and the other eleven writes come after them.
constexpr Write kWrites13[] = {
    Ligo(3), Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 0),
    Ck("CHboth", 1), Tx("TXyield", "0.01"), Tx("TXbind", "42"),
    Tx("TXBrate", "0.04"), Tx("TXSpinTransfer", "0.1"),
    Tx("TXschwarz", "2.94")};
// Cos(1) and Cos(2) are both on; otherwise the collision and display fields match kWrites27 up to
// Text3.
constexpr Write kWrites14[] = {
    Cos(1, 1), Cos(2, 1), Cos(3, 0), Ck("ChDist", 0), Cos(4, 0), Cos(5, 0),
    Ligo(1), Ck("CHboth", 0), Tx("TXbind", "75"), Tx("TXBrate", "0.15"),
    Tx("TXfricSurf", "0.999"), Tx("TXmerge", "1"), Tx("TXmix", "1"),
    Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Only list that clears Chboo; TXyield is given in exponent form, "7E-10", as text for the box to
// parse.
constexpr Write kWrites15[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 0), Ck("ChDist", 0), Cos(4, 0), Cos(5, 1),
    Ligo(1), Ck("CHboth", 0), Ck("Chboo", 0), Tx("TXbind", "75"),
    Tx("TXBrate", "0.15"), Tx("TXSpinTransfer", "0.085"),
    Tx("TXyield", "7E-10"), Tx("TXfricSurf", "0.999"), Tx("TXmerge", "1"),
    Tx("TXmix", "1"), Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// TXyield and TXSpinTransfer are first written "0" and later "0.002" and "0.14", and CHboth is
// cleared twice; the later writes come after the Cosmos changes whose handlers may refill those
// fields.
constexpr Write kWrites16[] = {
    Tx("TXyield", "0"), Tx("TXSpinTransfer", "0"), Tx("TXBrate", "0.03"),
    Tx("TXmerge", "0.98"), Tx("TXbind", "50"), Ck("CHboth", 0), Cos(1, 1),
    Cos(2, 0), Cos(3, 1), Tx("TXGspeed", "1"), Ck("ChDist", 1), Cos(4, 1),
    Tx("TXdark", "0.0002"), Cos(5, 1), Tx("TXyield", "0.002"),
    Tx("TXSpinTransfer", "0.14"), Ligo(1), Ck("CHboth", 0), Tx("TXbind", "40"),
    Tx("TXBrate", "0.15"), Tx("TXfricSurf", "1"), Tx("TXmerge", "1"),
    Tx("TXmix", "1"), Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Cos(1), Cos(2) and Cos(3) are all on, with TXGspeed written between Cos(3) and ChDist.
constexpr Write kWrites17[] = {
    Cos(1, 1), Cos(2, 1), Cos(3, 1), Tx("TXGspeed", "1"), Ck("ChDist", 1),
    Cos(4, 0), Cos(5, 1), Ligo(1), Ck("CHboth", 0), Tx("TXbind", "40"),
    Tx("TXBrate", "0.15"), Tx("TXSpinTransfer", "0.05"), Tx("TXyield", "1E-08"),
    Tx("TXfricSurf", "1"), Tx("TXmerge", "1"), Tx("TXmix", "1"),
    Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// TXGspeed is written "0" while Cos(3) is off, and TXdark comes straight after Cos(4) is ticked.
constexpr Write kWrites18[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Tx("TXGspeed", "0"), Ck("ChDist", 0),
    Cos(4, 1), Tx("TXdark", "0.00013"), Cos(5, 1), Ligo(1), Ck("CHboth", 0),
    Tx("TXbind", "75"), Tx("TXBrate", "0.15"), Tx("TXSpinTransfer", "0.08"),
    Tx("TXyield", "7E-10"), Tx("TXfricSurf", "1"), Tx("TXmerge", "1"),
    Tx("TXmix", "1"), Tx("TXschwarz", "2.94"), Tx("Text3", "12")};
// Selects graph speed option 0 and ticks CHboth before any Cosmos write.
constexpr Write kWrites19[] = {
    Ligo(0), Ck("CHboth", 1), Cos(1, 1), Cos(2, 0), Cos(3, 1),
    Tx("TXGspeed", "1"), Ck("ChDist", 1), Cos(4, 0), Cos(5, 1),
    Tx("TXbind", "31"), Tx("TXBrate", "0.125"), Tx("TXSpinTransfer", "0.1"),
    Tx("TXyield", "0.0005"), Tx("TXmerge", "0.99"), Tx("TXmix", "1")};
// TXGspeed "6" with graph speed option 2 and CHboth ticked; no TXmerge or spin fields are written.
constexpr Write kWrites20[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 1), Tx("TXGspeed", "6"), Ck("ChDist", 1),
    Cos(4, 0), Cos(5, 0), Ligo(2), Ck("CHboth", 1), Tx("TXbind", "31"),
    Tx("TXBrate", "0.07"), Tx("TXmix", "1")};
// The collision fields come first and TXGspeed "50" near the end; TXmix is not written.
constexpr Write kWrites21[] = {
    Tx("TXBrate", "0.03"), Tx("TXmerge", "0.98"), Tx("TXbind", "50"),
    Ck("CHboth", 0), Ligo(0), Cos(1, 1), Cos(2, 0), Cos(3, 1),
    Tx("TXGspeed", "50"), Ck("ChDist", 1), Cos(4, 0), Cos(5, 0)};
// Identical to kWrites19 except that CHboth is cleared and TXGspeed is "99" instead of "1".
constexpr Write kWrites22[] = {
    Ligo(0), Ck("CHboth", 0), Cos(1, 1), Cos(2, 0), Cos(3, 1),
    Tx("TXGspeed", "99"), Ck("ChDist", 1), Cos(4, 0), Cos(5, 1),
    Tx("TXbind", "31"), Tx("TXBrate", "0.125"), Tx("TXSpinTransfer", "0.1"),
    Tx("TXyield", "0.0005"), Tx("TXmerge", "0.99"), Tx("TXmix", "1")};
// Graph speed option 0 and CHboth come last, after the collision fields.
constexpr Write kWrites23[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 0),
    Tx("TXBrate", "0.08"), Tx("TXbind", "50"), Tx("TXmerge", "0.99"), Ligo(0),
    Ck("CHboth", 0)};
// Same as kWrites25 with one more write, clearing CHspinner before the collision fields.
constexpr Write kWrites24[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 1), Tx("TXGspeed", "1"), Ck("ChDist", 1),
    Cos(4, 0), Cos(5, 0), Ck("CHspinner", 0), Tx("TXBrate", "0.08"),
    Tx("TXbind", "50"), Tx("TXmerge", "0.99"), Ligo(0), Ck("CHboth", 0)};
// Shared by the white dwarf scenario that differs from scenario 24 only in a smaller starting
// vertical velocity (0.64 instead of 0.755).
constexpr Write kWrites25[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 1), Tx("TXGspeed", "1"), Ck("ChDist", 1),
    Cos(4, 0), Cos(5, 0), Tx("TXBrate", "0.08"), Tx("TXbind", "50"),
    Tx("TXmerge", "0.99"), Ligo(0), Ck("CHboth", 0)};
// Only list that clears Check1; it writes Text3 as "10" rather than the "12" most lists use.
constexpr Write kWrites26[] = {
    Cos(1, 1), Cos(2, 0), Cos(3, 0), Cos(4, 0), Cos(5, 0),
    Tx("TXBrate", "0.08"), Tx("TXyield", "0"), Tx("TXSpinTransfer", "0"),
    Tx("TXbind", "50"), Tx("TXmerge", "0.99"), Ligo(0), Ck("CHboth", 0),
    Ck("Check1", 0), Tx("Text3", "10")};
// After the display fields it shows FrAlien and hides FrameRing, resets the construct's running
// state, then hides ImScale; CxRate, CxArm and CxGrow from kConstruct27 were already set earlier
// in ApplyScenario and are not touched by the reset.
constexpr Write kWrites27[] = {
    Cos(1, 0), Cos(2, 0), Cos(3, 0), Ck("ChDist", 0), Cos(4, 0), Cos(5, 0),
    Ligo(1), Ck("CHboth", 0), Tx("TXbind", "75"), Tx("TXBrate", "0.15"),
    Tx("TXfricSurf", "0.999"), Tx("TXmerge", "1"), Tx("TXmix", "1"),
    Tx("TXschwarz", "2.94"), Tx("Text3", "7"), Show("FrAlien"),
    Hide("FrameRing"), ConstructReset(), Hide("ImScale")};
// clang-format on

// The rod of scenario 27 starts at rest with each body 800 km from the
// centre; body 2 stands at (8000, 4000) and body 1 one rod length below it.
constexpr ConstructStart kConstruct27 = {.rate = 0, .arm = 800, .grow = 0};

// Pairs that several scenarios share: two suns of 33 solar masses; two white
// dwarfs of one solar mass and 600 km.
constexpr PairStart kSuns33 = {.mass1 = "33", .mass2 = "33"};
// Only this shared pair overrides the radii; kSuns33 keeps the PairStart default radius of "99" km
// for both bodies.
constexpr PairStart kWhiteDwarfs = {
    .mass1 = "1", .mass2 = "1", .rad1 = "600", .rad2 = "600"};

// Positions and sizes in km, velocities in km per step, masses in solar
// masses; "\r" breaks a line of a description.
constexpr std::array<Scenario, kScenarioCount> kCatalogue = {{
    {.number = 1,
     .tip = "Newtonian Example",
     .description =
         "The simplest example of how the gravity wave-form of the orbits "
         "results from a binary pair. Near-circular orbital-shapes with equal "
         "masses generate a regular curve.",
     .periods = {777, 777},
     .body1 = {6451.2, 4608, 0, 4.345},
     .body2 = {8908.8, 4608, 0, -4.345},
     .pair = {"33", "33", "235", "235"},
     .tune = "4000",
     .fine = "0.72543",
     .writes = kWrites1},
    {.number = 2,
     .tip = "BOGVOS",
     .description = "Contrary to conventional claims, the binary pair "
                    "operating with gravity moving at the velocity of light "
                    "will result in an immediate outward spiral. This has been "
                    "termed:\rBOGVOS: Binary-Orbit, Gravity-Velocity, "
                    "Out-Spiral. \rSee the main article for more details.",
     .periods = {888, 888},
     .body1 = {7680, 3456, -4.91, 0},
     .body2 = {7680, 5760, 3.96, 0},
     .tune = "1500",
     .fine = "0.71625",
     .writes = kWrites2},
    {.number = 3,
     .tip = "LIGO approximation",
     .description =
         "This scenario shows the LIGO wave-form estimated as the best "
         "computation within the theoretical framework from Drevik and the "
         "LIGO scientists. The result is not the expected wave-form. The limit "
         "of velocity at the velocity of light makes the pair drift back and "
         "forth, as well as spiral inwards.",
     .periods = {11111, 11111},
     .body1 = {7977, 4386, 14.03, -1.9},
     .body2 = {7957, 4096, -11.12, 1.7},
     .tune = "1000",
     .fine = "0.7085",
     .fric = "0.9999",
     .writes = kWrites3},
    {.number = 4,
     .tip = "Newtonian Example",
     .description =
         "Binary pair with unequal mass and uniform orbits.\rThere is no "
         "in-spiral or merger in a purely Newtonian paradigm.\rThe wave-form "
         "oscillates evenly with the circular orbits in Newtonian physics even "
         "when the pair has unequal masses.",
     .periods = {888, 888},
     .body1 = {7680, 3456, -4.91, 0},
     .body2 = {7680, 5760, 3.96, 0},
     .tune = "2500",
     .fine = "0.71625",
     .writes = kWrites4},
    {.number = 5,
     .tip = "Dark Matter",
     .description =
         "Instead of in-spiral from Special Relativity, it is possible that "
         "in-spiral could occur due to collisions with a cloud of matter. This "
         "shows that the in-spiral results in a decrease in amplitude.",
     .periods = {888, 888},
     .body1 = {7700, 5383, 7.08, 0},
     .body2 = {7700, 4261, -5.69, 0},
     .tune = "19000",
     .fine = "0.71664",
     .writes = kWrites5},
    {.number = 6,
     .tip = "Dark Matter",
     .description =
         "The gravity wave-form of the orbit with a pair of equal mass "
         "merging. \rWith an in-spiral caused by a cloud of matter, this "
         "scenario fails to show an increase in amplitude during the merging "
         "process, as the orbits shrink and slow down before the pair merge.",
     .periods = {888, 888},
     .body1 = {7700, 4600, -10.3, 0},
     .body2 = {7700, 5040, 10.3, 0},
     .pair = kSuns33,
     .tune = "35000",
     .fine = "0.72855",
     .writes = kWrites6},
    {.number = 7,
     .tip = "Bounce",
     .description =
         "Intersecting orbits with equal mass, ready to clash.\rIntuitively "
         "the wave-form may have been caused by the pair bouncing off each "
         "other. Compare the result with the wave-form of GW150914: the bounce "
         "gives a sudden jolt in the wave-form. However, it does not show the "
         "steady increase in both amplitude and frequency of GW150914.",
     .periods = {1124, 1124},
     .body1 = {7372.8, 4608, 0, 5.2},
     .body2 = {7987.2, 4608, 0, -5.2},
     .pair = kSuns33,
     .tune = "30000",
     .fine = "0.72532",
     .writes = kWrites7},
    {.number = 8,
     .tip = "Newtonian Example",
     .description = "Uneven mass and horizontal eccentric orbits.\rNewtonian "
                    "paradigm only.",
     .periods = {1024, 1024},
     .body1 = {6144, 4608, 0, 2},
     .body2 = {9216, 4608, 0, -1.612},
     .tune = "6000",
     .fine = "0.71435",
     .writes = kWritesNewton},
    {.number = 9,
     .tip = "Newtonian Example",
     .description =
         "Uneven mass and vertical eccentric orbits.\rNewtonian paradigm only.",
     .periods = {1024, 1024},
     .body1 = {7680, 3456, -3.07, 0},
     .body2 = {7680, 5760, 2.5, 0},
     .tune = "4000",
     .fine = "0.71635",
     .writes = kWrites9},
    {.number = 10,
     .tip = "Newtonian Example",
     .description = "Vertical eccentric orbits with equal masses.\rNewtonian "
                    "paradigm only.",
     .periods = {1024, 1024},
     .body1 = {7680, 3686.4, -3.3, 0},
     .body2 = {7680, 5529.6, 3.3, 0},
     .pair = {"33", "33", "230", "230"},
     .tune = "5000",
     .fine = "0.7254",
     .writes = kWritesNewton},
    {.number = 11,
     .tip = "Newtonian Example",
     .description = "Horizontal eccentric orbits with equal mass.\rNewtonian "
                    "paradigm only.",
     .periods = {1024, 1024},
     .body1 = {6144, 4608, 0, 1.8},
     .body2 = {9216, 4608, 0, -1.8},
     .pair = kSuns33,
     .tune = "8000",
     .fine = "0.72535",
     .writes = kWritesNewton},
    {.number = 12,
     .tip = "Collision",
     .description = "Tests how the spin affects the orbit at collision. This "
                    "is only true for bodies of equal mass and equal velocity.",
     .periods = {448, 448},
     .body1 = {6528, 4608, 0, 0},
     .body2 = {8832, 4608, 0, 0},
     .pair = kSuns33,
     .tune = "500",
     .fine = "0.7144",
     .writes = kWrites12},
    {.number = 13,
     .tip = "Newtonian scaling test.",
     .description =
         "Newtonian Scaling Test.\r 350km+- apart = 25% velocity of light.",
     .periods = {9024, 9024},
     .body1 = {7505, 4608, 0, 11.2},
     .body2 = {7855, 4608, 0, -11.2},
     .pair = {"33", "33", "75", "75"},
     .tune = "50000",
     .fine = "0.72531",
     .writesBeforeTuning = 1,
     .writes = kWrites13},
    {.number = 14,
     .tip = "Orrin Theory turns lost velocity into spin",
     .description =
         "Orrin Theory demonstrates that mass is spun off at the equators when "
         "the edges of the bodies approach the velocity of light. The velocity "
         "lost at the limit of the velocity of light turns into spin, and the "
         "spin that would take the edges past the velocity of light throws "
         "mass off the bodies. See the main article for more details.",
     .periods = {120, 180},
     .body1 = {7455, 4608, 0, 12.85},
     .body2 = {7905, 4608, 0, -10.11},
     .tune = "300",
     .fine = "0.7143",
     .writes = kWrites14},
    {.number = 15,
     .tip = "Einstein",
     .description =
         "Observe how the limit of velocity at the velocity of light results "
         "in the in-spiral. Just the orbit-lines are here depicted. The closer "
         "to circular the orbits are, the less in-spiral occurs.",
     .periods = {11111, 11111},
     .body1 = {7680, 3628.8, -4.41, 0},
     .body2 = {7680, 5587.2, 3.56, 0},
     .tune = "300",
     .fine = "0.71585",
     .writes = kWrites15},
    {.number = 16,
     .tip = "Einstein",
     .description = "If gravity propagates at the velocity of light, the pair "
                    "spiral outwards.\rThe limit of velocity at the velocity "
                    "of light and a cloud of dark matter cause a smaller "
                    "in-spiral, which only slows down the outward spiral. The "
                    "result is still not the required wave-form.",
     .periods = {512, 512},
     .body1 = {7680, 3456, -4.85, 0},
     .body2 = {7680, 5760, 3.96, 0},
     .tune = "300",
     .fine = "0.714",
     .writes = kWrites16},
    {.number = 17,
     .tip = "Einstein",
     .description = "Gravity is at the velocity of light from General "
                    "Relativity. A loss in velocity from Special Relativity "
                    "tries to cause an inspiral. Momentum is halved to try and "
                    "cause an inspiral, but they still out-spiral.",
     .periods = {888, 888},
     .body1 = {7680, 3456, -2.46, 0},
     .body2 = {7680, 5760, 1.98, 0},
     .tune = "120",
     .fine = "0.72",
     .writes = kWrites17},
    {.number = 18,
     .tip = "Dark Matter",
     .description = "With the pair starting at a large distance apart, \rand "
                    "the in-spiral caused by a cloud of dark matter.",
     .periods = {11111, 11111},
     .body1 = {7780, 2200, -3.5, 0},
     .body2 = {7780, 6700, 2.81, 0},
     .tune = "400",
     .fine = "0.716",
     .writes = kWrites18},
    {.number = 19,
     .tip = "Einstein",
     .description = "Binary pair with uneven mass - at large distance. Gravity "
                    "delay and limit as object approaches the velocity of "
                    "light included (General and Special Relativity).",
     .periods = {5120, 5120},
     .body1 = {7680, 1728, -3.08, 0},
     .body2 = {7680, 7488, 2.5, 0},
     .tune = "500",
     .fine = "0.7188",
     .writes = kWrites19},
    {.number = 20,
     .tip = "Einstein",
     .description = "With the pair about 600km apart and gravity propagated at "
                    "6x the velocity of light there is still no equilibrium "
                    "between in-spiral and out-spiral. Try decreasing the "
                    "velocity of gravity to increase the outward spiral.",
     .periods = {777, 777},
     .body1 = {7680, 5000, 9.7, -0.11},
     .body2 = {7680, 4400, -7.8, -0.11},
     .tune = "300",
     .fine = "0.712",
     .writes = kWrites20},
    {.number = 21,
     .tip = "Einstein",
     .description =
         "This uses the Special Relativity velocity limit for the pair at the "
         "velocity of light, but now starts the algorithm with the pair over "
         "2300km apart. Even with gravity at 50 times the velocity of light, "
         "the outward spiral still wins.",
     .periods = {512, 512},
     .body1 = {7680, 3456, -4.91, 0.01},
     .body2 = {7680, 5760, 3.96, 0.01},
     .tune = "600",
     .fine = "0.7163",
     .writes = kWrites21},
    {.number = 22,
     .tip = "Einstein",
     .description =
         "At a distance of over 5750 km between the pair, if the velocity of "
         "gravity is about 99 times the velocity of light, there is still "
         "out-spiral. Gravity would have to be faster still before the "
         "in-spiral could win. (See article)",
     .periods = {520, 520},
     .body1 = {7680, 1728, -3.1, 0},
     .body2 = {7680, 7488, 2.5, 0},
     .tune = "400",
     .fine = "0.7195",
     .writes = kWrites22},
    {.number = 23,
     .tip = "Binary White Dwarf Scenario",
     .description = "A binary pair of white dwarfs; each the mass of just 1 "
                    "sun. The orbits are near-circular, so the wave-form is a "
                    "regular curve. This example is Newtonian.",
     .periods = {3333, 3333},
     .body1 = {6451.2, 4608, 0, 0.755},
     .body2 = {8908.8, 4608, 0, -0.755},
     .pair = kWhiteDwarfs,
     .tune = "60000",
     .fine = "0.022",
     .writes = kWrites23},
    {.number = 24,
     .tip = "Binary White Dwarf Scenario",
     .description =
         "A binary pair of white dwarfs; each the mass of just 1 sun. Here "
         "gravity propagates at the velocity of light, and the pair spiral "
         "outwards. They start about 2457km apart here.",
     .periods = {3333, 3333},
     .body1 = {6451.2, 4608, 0, 0.755},
     .body2 = {8908.8, 4608, 0, -0.755},
     .pair = kWhiteDwarfs,
     .tune = "20000",
     .fine = "0.02198",
     .writes = kWrites24},
    {.number = 25,
     .tip = "Binary White Dwarf Scenario",
     .description =
         "Scenario [26] is the same as the scenario [25], except that the "
         "starting momentum is less in order to try and get the pair of white "
         "dwarfs to in-spiral. With eccentric orbits, the pair spiral outwards "
         "even further when gravity has a velocity.",
     .periods = {3333, 3333},
     .body1 = {6451.2, 4608, 0, 0.64},
     .body2 = {8908.8, 4608, 0, -0.64},
     .pair = kWhiteDwarfs,
     .tune = "18000",
     .fine = "0.022",
     .writes = kWrites25},
    {.number = 26,
     .tip = "Singular System with Limit on the Velocity of Light",
     .description = "Close non-binary orbit. (Purely theoretical!)\rObserve "
                    "how Einstein's limit at the velocity of light affects the "
                    "shape of the eccentric orbit of the smaller body.",
     .periods = {1024, 1024},
     .body1 = {9216, 4608, 0, 0},
     .body2 = {4608, 4608, 0, 1.2},
     .pair = {"10", "0.001", "300", "100"},
     .tune = "100000",
     .fine = "0.1099055",
     .writes = kWrites26},
    {.number = 27,
     .tip = "Artificial Construct: Astrosling",
     .description = "Artificial Electromagnetic Construct?\r(Not necesarily to "
                    "the same scale)\rSee main article for more details on "
                    "what scenario [27] could be.",
     .body1 = {8000, 4000 + 2 * kConstruct27.arm, 0, 0},
     .body2 = {8000, 4000, 0, 0},
     .pair = {"33", "33", "90", "90"},
     .minorRadius = false,
     .tune = "2000",
     .fine = "0.7284",
     .fric = "0.96",
     .flex = "50",
     .writes = kWrites27,
     .construct = &kConstruct27},
}};

// Hidden buttons: CDp(0) and CDp(28)..CDp(37) carry tooltips but no entry.
constexpr const char* kHiddenTip0 = "Perfect Binary";
// Holds the tooltips of CDp(28) to CDp(37) in order; ScenarioTip reads element k - 28, so CDp(31)
// gets element 3.
constexpr std::array<const char*, 10> kHiddenTips28 = {
    "White Dwarf Scenarios",
    "White Dwarf Scenarios",
    "White Dwarf Scenarios",
    "Einstein's limit on velocity affects an eccentric orbit.",
    "Select Type of System",
    "Select Type of System",
    "Select Type of System",
    "Select Type of System",
    "Select Type of System",
    "Select Type of System"};

// The control a write names, if it is of the kind the write needs. Every
// write of the table names an existing control (the tests check it).
template <class T>
T* Target(form::Form& window, const Write& w, form::Kind kind) {
  // Looks the control up by name and array index; an index of -1 asks for a single control.
  form::Control* c = window.Find(w.name, w.index);
  // A missing control or one of another kind yields nullptr, and the caller then skips the write
  // without any other effect.
  if (c == nullptr || c->kind() != kind) return nullptr;
  // The downcast is only reached after the kind check, so T has to be the class that matches the
  // kind passed in.
  return static_cast<T*>(c);
}

// Spin in radians per step of a body turning once every `period` steps.
double SpinOf(const engine::EngineState& e, double period) {
  // A period of 0 (or any non-positive one) gives no spin instead of a division by zero; for
  // example, period 777 gives TwoPi / 777, about 0.00809 radians per step.
  return period > 0 ? e.TwoPi / period : 0;
}

// Copies a record's start into slot b of the engine's arrays; the velocities go straight into MomX
// and MomY without any scaling by mass.
void PlaceBody(engine::EngineState& e, int b, const BodyStart& s) {
  // The engine arrays are indexed from 0; slot 0 is filled by ApplyScenario only for the
  // construct, as the centre point.
  const auto i = static_cast<std::size_t>(b);
  e.PosX[i] = s.x;
  e.PosY[i] = s.y;
  e.MomX[i] = s.vx;
  e.MomY[i] = s.vy;
}

}  // namespace

// The number of the one record with a construct.
constexpr int FindConstruct() {
  // 0 means no record with a construct has been seen yet, a positive value is the one record seen,
  // and -1 means a second one turned up.
  int found = 0;
  for (const Scenario& s : kCatalogue)
    if (s.construct != nullptr) found = found == 0 ? s.number : -1;
  // With the table as given, the loop finds only scenario 27, so the result is 27; a second
  // construct would make it -1 and none would leave it 0, and either stops the build at the
  // assertion below.
  return found;
}
// Computed at compile time from kCatalogue, so the answer never costs a scan at run time.
constexpr int kConstruct = FindConstruct();
static_assert(kConstruct > 0, "exactly one scenario is the construct");

// Returns the compile-time number, 27 for this table.
int ConstructScenario() { return kConstruct; }

// The span views the static table, so it remains valid for the whole run.
std::span<const Scenario> Catalogue() { return kCatalogue; }

// Looks a scenario up by position rather than by searching, which works because the entries are
// listed so that entry i has number i + 1.
const Scenario* FindScenario(int k) {
  // Rejects 0, negative numbers and anything above 27 before indexing.
  if (k < 1 || k > static_cast<int>(kCatalogue.size())) return nullptr;
  // Scenario k sits at index k - 1: scenario 1 is element 0 and scenario 27 is element 26.
  return &kCatalogue[static_cast<std::size_t>(k - 1)];
}

// The checks run in order: button 0, then scenarios 1 to 27, then hidden buttons 28 to 37.
const char* ScenarioTip(int k) {
  // Handled first because FindScenario returns nullptr for 0.
  if (k == 0) return kHiddenTip0;
  if (const Scenario* s = FindScenario(k)) return s->tip;
  // Reached only once FindScenario has failed, so every k from 28 to 37 falls through to here; k =
  // 37 reads the last element, 9.
  if (k >= 28 && k <= 37)
    return kHiddenTips28[static_cast<std::size_t>(k - 28)];
  // Negative numbers and anything above 37 get an empty string, never nullptr.
  return "";
}

// Carries out one write of a record's list on the window, or on the construct state for a reset; a
// write whose control is missing or of the wrong kind does nothing.
void Scenarios::ApplyCatalogueWrite(const Write& w) {
  using form::Kind;
  switch (w.what) {
    // Passes the record's 0 or 1 to the check box, which per the header's note runs that box's
    // handler.
    case Do::Check:
      if (auto* c = Target<CheckBox>(window_, w, Kind::CheckBox))
        c->SetValue(w.value);
      break;
    // Writes the text as given; turning it into a number is left to the text box.
    case Do::Text:
      if (auto* t = Target<TextBox>(window_, w, Kind::TextBox))
        t->SetText(w.text);
      break;
    // Only ever selects; an option is never deselected directly here.
    case Do::Select:
      if (auto* o = Target<OptionButton>(window_, w, Kind::OptionButton))
        o->SetValue(true);
      break;
    // Both cases share one lookup with no kind check, so any control can be shown or hidden; the
    // kind of the write decides the visibility flag passed.
    case Do::Show:
    case Do::Hide:
      if (form::Control* c = window_.Find(w.name, w.index))
        c->SetVisible(w.what == Do::Show);
      break;
    // Zeroes the construct's phase, its four accumulators and its angle, and leaves CxRate, CxArm
    // and CxGrow as they were.
    case Do::ConstructReset:
      cx_.CxPhase = 0;
      cx_.CxAcc1 = cx_.CxAcc2 = cx_.CxAcc3 = cx_.CxAcc4 = 0;
      cx_.CxAngle = 0;
      break;
  }
}

// Loads one record into the engine and the window: caption, construct start, spins, body starts,
// pair, first writes, fine tuning, remaining writes; reordering the steps would change which value
// a handler-filled field ends up with.
void Scenarios::ApplyScenario(const Scenario& s) {
  engine::EngineState& e = e_;
  // Caption of LaChirp(0); "\r" in the text starts a new line.
  c_.LaChirp[0].SetCaption(s.description);

  // Only the record of scenario 27 has a construct, so only it sets the rod's rate, arm and
  // growth.
  if (s.construct != nullptr) {
    cx_.CxRate = s.construct->rate;
    cx_.CxArm = s.construct->arm;
    cx_.CxGrow = s.construct->grow;
  }
  // Body 1 uses the first period and body 2 the second; the construct's record leaves both at 0,
  // so neither body spins.
  e.Spin[1] = SpinOf(e, s.periods[0]);
  e.Spin[2] = SpinOf(e, s.periods[1]);

  // Slots 1 and 2 hold the pair; slot 0 is written below only for the construct.
  PlaceBody(e, 1, s.body1);
  PlaceBody(e, 2, s.body2);
  // For scenario 27 the bodies sit at (8000, 5600) and (8000, 4000), so the centre becomes (8000,
  // 4800), 800 from each body, which matches the arm.
  if (s.construct != nullptr) {
    // The rod turns around the centre point, half-way between the pair.
    e.PosX[0] = (e.PosX[1] + e.PosX[2]) / 2;
    e.PosY[0] = (e.PosY[1] + e.PosY[2]) / 2;
  }

  // Masses go in as text first; by default a pair is "29" and "36" solar masses.
  c_.TXg[engine::kMassOfBody1].SetText(s.pair.mass1);
  c_.TXg[engine::kMassOfBody2].SetText(s.pair.mass2);
  // The gravities are read back from the boxes through Value(), so Grav holds what the boxes make
  // of the text rather than the record's strings directly.
  e.Grav[1] = c_.TXg[engine::kMassOfBody1].Value();
  e.Grav[2] = c_.TXg[engine::kMassOfBody2].Value();

  // Radii are written as text only; no engine field is set from them here.
  c_.TXrad[1].SetText(s.pair.rad1);
  c_.TXrad[2].SetText(s.pair.rad2);
  // Every record except scenario 27 resets the minor-body radius to "15"; scenario 27 leaves Text1
  // as it was.
  if (s.minorRadius) c_.Text1.SetText("15");

  // 0 for every record except scenario 13, where it is 1.
  const auto before = static_cast<std::size_t>(s.writesBeforeTuning);
  // first(0) is an empty span, so for most records nothing runs here and every write comes after
  // the tuning.
  for (const Write& w : s.writes.first(before)) ApplyCatalogueWrite(w);

  // A ticked CHkeep leaves all four tuning fields as they were, but the record's writes are still
  // applied.
  if (c_.CHkeep.Value() == 0) {
    c_.TXtune.SetText(s.tune);
    c_.TXfine.SetText(s.fine);
    // Only scenario 27 writes TxFlex; only scenarios 3 and 27 write TXfric; other records leave
    // those fields alone.
    if (s.flex != nullptr) c_.TxFlex.SetText(s.flex);
    if (s.fric != nullptr) c_.TXfric.SetText(s.fric);
  }

  // With before equal to 0, subspan(0) is the whole list, so each write is applied exactly once
  // between the two loops.
  for (const Write& w : s.writes.subspan(before)) ApplyCatalogueWrite(w);
}

}  // namespace tessk::scenarios
