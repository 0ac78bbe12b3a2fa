// A stream mixer for tests: a configuration of its instance (kit/) from option words, with the
// generic states the tests evaluate it at, and the Jacobian's structure probed through its twin.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "models/streams/mixer_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flashent.h"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// What a configuration changes from the plain mixer of three components.
struct MixerConfig {
  std::string label;
  qr_int nin = 2;
  qr_int phase = 1;                  // outlet phase code of "MIXED"
  bool extended = false;             // the extended path
  qr_int heat_in = 0, heat_out = 0;  // heat streams
  bool equal_pressure = false;
  bool volume = false;          // volume flows
  bool stdvol = false;          // standard volume
  bool two_substreams = false;  // "MIXED" and a second substream
  qr_int solid = 0;             // solid components of the outlet
  bool compact = false;
  bool same_lists = false;  // inlet 2 lists the outlet's components in order
  qr_int hbal = -1;
  double eps = 0.5;  // smoothing of the minimum pressure
  // The flows' units (the volume's with volume flows) and the factors they give from lb/h and
  // ft3/h, which the expected values take.
  std::string massunit = "LB/H", volunit = "CFM";
  double massfac = 1.0, volfac = 1.0 / 60.0, dutyfac = 1e-6;
  qr_int trace = 0;
  std::string title, format = "FULL", kvl;  // the report's
};

// The option words of a configuration. Inlet j lists the components 1, 2, 3 of the outlet (inlet 2
// only two of them, in another order). A second substream holds components 4 and 5, carried by
// inlet 1 only.
kit::Options mixer_options(const MixerConfig& c);

struct MixerRun {
  MixerConfig c;
  std::unique_ptr<kit::Instance> m;
  qr_int nvar = 0, neq = 0, nnz = 0;

  explicit MixerRun(const MixerConfig& cfg);
  // Word n (counted from 1) of the thermodynamic options its property calls take.
  qr_int& topt(int n) { return (*m->thermo_options())[static_cast<std::size_t>(n - 1)]; }
  std::vector<qr_int>& opt() { return *m->thermo_options(); }
  // Places the instance (MIXER_IDX and FLASHENT_IDX are its own) and returns its last position.
  qr_int place() { return m->last_position(); }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) { return m->residuals(x.data(), f.data()); }
  // The twin with g_p directions seeded by gx (leading dimension ld); gf receives the derivatives;
  // the count handed in is added to.
  qr_int twin(qr_int g_p, qr_int ld, const std::vector<double>& x, const std::vector<double>& gx,
              std::vector<double>& f, std::vector<double>& gf, qr_int err = 0) {
    return err + m->twin(g_p, x.data(), gx.data(), ld, f.data(), gf.data(), ld);
  }
  qr_int other_active() const { return m->other_active(); }
  void jac(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
           const JacobianPattern& p, std::vector<double>& work, qr_int& errors);

  // A generic state: values in (0.2, 0.8) everywhere, temperatures and pressures where a
  // property call or the flash reads them, every inlet's pressure above the outlet's.
  std::vector<double> state(double shift);
  // The variables whose twin derivative is nonzero in each row, at the states given.
  std::vector<std::vector<qr_int>> structure(const std::vector<std::vector<double>>& states);
};

class MixerFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
};

}  // namespace qrorb::test
