/*
 * Turns a mixer configuration into option words, builds the instance from them, and gives the
 * tests states and derivative structure to work with. The constructor stores the instance's sizes,
 * and the state vector and the twin's dense Jacobian take their dimensions from these. A state is
 * filled with generic values first, then overwritten wherever a temperature and pressure pair is
 * read.
 */
#include "streams/mixer_fixture.h"

namespace qrorb::test {

kit::Options mixer_options(const MixerConfig& c) {
  std::string lists;
  // One list per inlet, each closed by a semicolon, then the outlet's list last: two inlets give
  // "1,2,3;2,1;1,2,3".
  for (qr_int j = 1; j <= c.nin; ++j) lists += (j == 2 && !c.same_lists ? "2,1;" : "1,2,3;");
  lists += "1,2,3";
  kit::Options o;
  o.set("NIN", c.nin).set("LISTS", lists).set("LDC", 4).set("MAXIN", 6).set("PHASE", c.phase);
  o.set("EXTENDED", c.extended ? 1 : 0).set("HEATIN", c.heat_in).set("HEATOUT", c.heat_out);
  o.set("EQUALP", c.equal_pressure ? 1 : 0).set("STDVOL", c.stdvol ? 1 : 0).set("SMOOTHING", c.eps);
  o.set("HBAL", c.hbal).set("MASSUNIT", c.massunit).set("DUTYFAC", c.dutyfac);
  o.set("COMPACT", c.compact ? 1 : 0).set("TRACE", c.trace).set("FORMAT", c.format);
  if (!c.title.empty()) o.set("TITLE", c.title);
  if (!c.kvl.empty()) o.set("KVL", c.kvl);
  if (c.volume) o.set("VOLUNIT", c.volunit);
  if (c.two_substreams) {
    std::string l2 = "4,5";
    // Inlets after the first get empty lists, so two inlets give "4,5;;5,4" once the outlet's list
    // is added.
    for (qr_int j = 2; j <= c.nin; ++j) l2 += ";";
    o.set("CLASS", std::string("MIXED,CISOLID")).set("LISTS2", l2 + ";5,4");
  }
  if (c.solid > 0) {
    std::vector<qr_int> ids;
    for (qr_int i = 1; i <= c.solid; ++i) ids.push_back(i);
    o.set("SOLID", ids);
  }
  return o;
}

MixerRun::MixerRun(const MixerConfig& cfg) : c(cfg) {
  qr_int errors = 0;
  m = kit::make({"MIXER", "MIX1", "", mixer_options(c)}, errors);
  EXPECT_EQ(errors, 0);
  const kit::Sizes s = m->sizes();
  nvar = s.nvar, neq = s.neq, nnz = s.nnz;
}

void MixerRun::jac(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                   const JacobianPattern& p, std::vector<double>& work, qr_int& errors) {
  kit::Pattern kp;
  kp.row_starts = p.row_starts, kp.columns = p.columns, kp.col_offset = p.col_offset;
  kp.dir_map = p.dir_map, kp.ndir = p.ndir;
  // Adds to the caller's count; the length of `work` is passed on as the work space available.
  errors += m->jacobian(x.data(), f.data(), values.data(), kp, work.data(), static_cast<qr_int>(work.size()));
}

std::vector<double> MixerRun::state(double shift) {
  std::vector<double> x(static_cast<std::size_t>(nvar));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
  if (c.compact) return x;
  // `t` is the 1-based position of a temperature, with its pressure in the next position.
  auto tp = [&](qr_int t, double k) {
    x[static_cast<std::size_t>(t - 1)] = 150.0 + k + 10.0 * shift;
    x[static_cast<std::size_t>(t)] = 60.0 + k + 5.0 * shift;
  };
  for (const kit::Stream& s : m->streams()) {
    if (s.name == "OUT") {
      tp(s.temp, 0.0);
    } else {
      const qr_int j = std::stoll(s.name.substr(2));
      // The 2j term lifts each inlet's pressure above the outlet's 60 + 5 * shift.
      tp(s.temp, 2.0 * static_cast<double>(j) + 0.3 * static_cast<double>(s.substream));
    }
  }
  // The index arrays read below hold this instance's positions only once it is placed.
  place();
  if (c.solid > 0) tp(MIXER_IDX[MIXER_IDX_SOL_TEMP], 1.0);
  if (c.phase == 0 || c.phase == -2) {
    tp(FLASHENT_IDX[FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP], 3.0);
    tp(FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_TEMP], 4.0);
  }
  return x;
}

std::vector<std::vector<qr_int>> MixerRun::structure(const std::vector<std::vector<double>>& states) {
  std::vector<std::vector<std::vector<double>>> jacobians;
  std::vector<double> f;
  qr_int errors = 0;
  for (const auto& x : states)
    jacobians.push_back(twin_dense_jacobian(
        nvar, neq,
        [&](qr_int g_p, qr_int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          return twin(g_p, ld, x, gx, fo, gf);
        },
        f, errors, 4));
  return nonzero_columns(jacobians);
}

}  // namespace qrorb::test
