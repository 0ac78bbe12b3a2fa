#include "flash_start.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/tp_flash.h"
#include "qrorb/host.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "statement_words.h"

namespace qrorb::run {

namespace {

// The unit the searches write their boxes to, read by nobody: a search that fails is answered by
// the next start, or by the statement's own flash, whose boxes stand.
constexpr qr_int kSearchUnit = 96;

// Bubble and dew points closer than this (in K) are one boiling temperature: the vapour fraction
// jumps from 0 to 1 there.
constexpr double kOneBoilingPointK = 0.05;

// The bubble (-2) or dew (-3) point at the request's pressure searched from t, quietly: the state
// when the search ends without an error on two roots (a bubble point, not the trivial solution).
std::optional<FlashState> saturation_from(const FlashState& base, const FlashRequest& want, qr_int spec_type,
                                          double t) {
  FlashRequest r = want;
  r.spec_type = spec_type, r.t = t;
  qr_int err = 0;
  host::bind_buffer(kSearchUnit);
  const FlashState s = flash_estimate(base, r, err, kSearchUnit);
  host::unbind(kSearchUnit);
  if (err != 0 || !std::isfinite(s.feed_temp) || !two_roots(s)) return std::nullopt;
  return s;
}

// Wilson's estimate of the bubble (-2) or dew (-3) point at the request's pressure.
std::optional<double> wilson_estimate(const FlashState& base, const FlashRequest& want, qr_int spec_type) {
  double t = want.t;
  qr_int err = 0;
  if (!kit::wilson_temperature(base.opt, base.ids, want.z, want.p, spec_type == -2 ? 0.0 : 1.0, t, err) || err != 0)
    return std::nullopt;
  return t;
}

// The bubble or dew point searched from Wilson's estimate of it, then from the statement's T.
std::optional<FlashState> saturation(const FlashState& base, const FlashRequest& want, qr_int spec_type) {
  if (const std::optional<double> t = wilson_estimate(base, want, spec_type))
    if (std::optional<FlashState> s = saturation_from(base, want, spec_type, *t)) return s;
  return saturation_from(base, want, spec_type, want.t);
}

// A temperature difference of 1 K in the statement's unit.
double one_kelvin(const std::string& unit) { return converted(301.0, "K", unit) - converted(300.0, "K", unit); }

// What a specification measures of one phase of a state (the liquid's or the vapour's): its molar
// volume (2), enthalpy (3) or entropy (5, from a property call, as the initialisation's step
// takes it); the vapour fraction (0) is 0 for the liquid and 1 for the vapour.
double phase_value(const FlashState& s, qr_int spec_type, bool vapour) {
  switch (spec_type) {
    case 2:
      return vapour ? s.vmvol : s.lmvol;
    case 3:
      return vapour ? s.venth : s.lenth;
    case 5: {
      std::vector<qr_int> opt = s.opt;
      opt[THERMO_OPT_LEVEL - 1] = 3;
      const std::size_t n = s.ids.size();
      const qr_int phase = 0, nc = static_cast<qr_int>(n);
      std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(n), phi2(n), k(n);
      double t = s.feed_temp, p = s.feed_pres, dx = 0.0;
      qr_int err = 0;
      KAV_THERMO(opt.data(), &phase, &nc, s.ids.data(), s.lcomp.data(), s.vcomp.data(), &t, &p, r1.data(), r2.data(),
                 phi1.data(), phi2.data(), k.data(), &dx, &err);
      return vapour ? r2[4] : r1[4];
    }
    default:
      return vapour ? 1.0 : 0.0;
  }
}

const char* spec_name(qr_int spec_type) {
  switch (spec_type) {
    case 2:
      return "molar volume";
    case 3:
      return "enthalpy";
    case 5:
      return "entropy";
    default:
      return "vapour fraction";
  }
}

std::string temperature_text(double t, const std::string& unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f %s", t, unit.c_str());
  return buf;
}

std::string statement_t(const FlashRequest& want, const std::string& unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "the statement's T %.6g %s", want.t, unit.c_str());
  return buf;
}

// A bubble or dew point: from the statement's T when the search finds it from there, else from
// Wilson's estimate.
FlashStart saturation_start(const FlashState& base, const FlashRequest& want) {
  FlashStart st;
  st.request = st.held = want;
  st.searched = true;
  if (saturation_from(base, want, want.spec_type, want.t)) {
    st.found = true;
    return st;
  }
  const std::optional<double> t = wilson_estimate(base, want, want.spec_type);
  if (!t || !saturation_from(base, want, want.spec_type, *t)) return st;
  const bool bubble = want.spec_type == -2;
  st.found = true;
  st.request.t = *t;
  st.note = "  start:        T " + temperature_text(*t, base.t_unit) + ", Wilson's estimate of the " +
            (bubble ? "bubble" : "dew") + " point: from " + statement_t(want, base.t_unit) +
            "\n                the search finds none (only the trivial solution K = 1, or no convergence)\n";
  return st;
}

}  // namespace

FlashStart flash_start(const FlashState& base, const FlashRequest& want) {
  if (want.spec_type == -2 || want.spec_type == -3) return saturation_start(base, want);
  FlashStart st;
  st.request = st.held = want;
  // An isothermal flash has its T; a flash that adjusts P keeps the statement's start, and so does
  // one with free water, whose phase boundaries the bubble and dew search of the whole feed does
  // not give.
  if (want.spec_type < 0 || want.spec_free != 1 || want.water > 0) return st;
  st.searched = true;
  const std::optional<FlashState> bubble = saturation(base, want, -2), dew = saturation(base, want, -3);
  if (!bubble || !dew) return st;
  st.found = true;

  const qr_int spec = want.spec_type;
  const double tb = bubble->feed_temp, td = dew->feed_temp, kelvin = one_kelvin(base.t_unit);
  const double fb = phase_value(*bubble, spec, false), fd = phase_value(*dew, spec, true);
  const double value = want.spec_value;
  const std::string what = std::string("the ") + spec_name(spec) + " held", from = statement_t(want, base.t_unit);
  char line[400];
  if (spec != 0 && value < fb) {
    // Below the liquid's at the bubble point: all liquid, colder than the bubble point.
    if (want.t < tb) return st;
    st.request.t = tb - kelvin;
    std::snprintf(line, sizeof line,
                  "  start:        T %s, below the bubble point (%s) at this pressure: %s lies\n"
                  "                below the liquid's there (all liquid); %s lies above it\n",
                  temperature_text(st.request.t, base.t_unit).c_str(), temperature_text(tb, base.t_unit).c_str(),
                  what.c_str(), from.c_str());
  } else if (spec != 0 && value > fd) {
    if (want.t > td) return st;
    st.request.t = td + kelvin;
    std::snprintf(line, sizeof line,
                  "  start:        T %s, above the dew point (%s) at this pressure: %s lies\n"
                  "                above the vapour's there (all vapour); %s lies below it\n",
                  temperature_text(st.request.t, base.t_unit).c_str(), temperature_text(td, base.t_unit).c_str(),
                  what.c_str(), from.c_str());
  } else if (std::abs(td - tb) <= kOneBoilingPointK * std::abs(kelvin)) {
    // One boiling temperature: the vapour fraction, and with it every specification, jumps from
    // the liquid's value to the vapour's there, which Newton steps on T do not meet. The
    // initialisation gives the bubble point and the block's solve finds the split.
    st.request.spec_type = -2;
    st.request.t = tb;
    std::snprintf(line, sizeof line,
                  "  start:        T %s, where the feed boils at this pressure (its bubble and dew points\n"
                  "                agree): %s lies between its liquid's and its vapour's there;\n"
                  "                the initialisation gives that bubble point, the block's solve the split\n",
                  temperature_text(tb, base.t_unit).c_str(), what.c_str());
    st.note = line;
    if (spec == 5) {
      // The block has no entropy to hold: it holds the split that meets it at the saturation.
      st.held.spec_type = 0;
      st.held.spec_value = (value - fb) / (fd - fb);
      std::snprintf(line, sizeof line,
                    "                (the block holds no entropy: it holds VFRAC at %.6f, the split that meets it at\n"
                    "                that bubble point)\n",
                    st.held.spec_value);
      st.note += line;
    }
    return st;
  } else {
    if (want.t > tb && want.t < td) return st;
    const double share = spec == 0 ? value : fd != fb ? (value - fb) / (fd - fb) : 0.5;
    st.request.t = tb + share * (td - tb);
    std::snprintf(line, sizeof line,
                  "  start:        T %s, between the bubble point (%s) and the dew point (%s) at\n"
                  "                this pressure, where %s lies; %s lies outside them\n",
                  temperature_text(st.request.t, base.t_unit).c_str(), temperature_text(tb, base.t_unit).c_str(),
                  temperature_text(td, base.t_unit).c_str(), what.c_str(), from.c_str());
  }
  st.note = line;
  return st;
}

}  // namespace qrorb::run
