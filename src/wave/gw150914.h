// The published data of the event GW150914 (Figure 1 of the discovery paper),
// built into the program from data/gw150914/*.txt: strain measured at the
// Hanford (H1) and Livingston (L1) detectors, band-passed, and the
// numerical-relativity wave-form fitted to each, filtered in the same way;
// also that wave-form unfiltered, the reference of the detector comparison
// (snr.h).
// Source: LIGO Scientific Collaboration and Virgo Collaboration, GW Open
// Science Center; licence CC BY 4.0 (see data/gw150914/README.md).
#pragma once

#include <span>

namespace tessk::wave::gw150914 {

// One curve: time[i] in seconds after 2015-09-14 09:50:45 UTC, rising in
// steps of 1/16384 s over 0.25 to 0.46 s, and strain[i] times 1e21 (1.0 is
// a strain of 1e-21). Both spans have the same length, at least two.
struct Series {
  std::span<const double> time;
  std::span<const double> strain;
};

Series ObservedH();  // measured at H1, band-passed 35-350 Hz
Series ObservedL();  // measured at L1, as published (not shifted, not inverted)
Series WaveformH();  // numerical-relativity wave-form filtered like H1
Series WaveformL();  // the same for L1

// The numerical-relativity wave-form of a binary black hole consistent with
// GW150914, unfiltered, as the open-data centre publishes it with its event
// tutorial (GW150914_4_NR_waveform.txt): time in seconds from the merger
// (-0.62 to +0.06 s, 4096 samples per second) and the strain itself (peak
// 1.23e-21, not scaled).
Series NrWaveform();

}  // namespace tessk::wave::gw150914
