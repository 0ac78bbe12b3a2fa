/*
 * Sets up the common base of a hydraulics instance from its option words and describes the front
 * of its variable vector. The constructor fixes the component count, on which stream positions,
 * slot labels and record sizes depend. A derived class passes its variable count to front_labels,
 * then adds its own names with set_label and joins property_slot_units to its own units. Value
 * records are members reused between calls, while twin_records gives each twin call fresh
 * derivative arrays.
 */
#include "models/hydraulics/section_instance.h"

#include <algorithm>
#include <cmath>

#include "kit/component_words.h"
#include "kit/stream_tables.h"
#include "qrorb/components.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

namespace {
constexpr Int kSectionNres = KAV_THERMO_RES_WORDS, kNopt = 64;
const char* kSlots[] = {"VAP_H",        "VAP_VOL",        "VAP_DENS",     "VAP_MW",        "LIQ_H",
                        "LIQ_VOL",      "LIQ_DENS",       "LIQ_MW",       "LIQ_VISC",      "LIQ_SURFT",
                        "VAP_H_OFFSET", "VAP_VOL_OFFSET", "LIQ_H_OFFSET", "LIQ_VOL_OFFSET"};
}  // namespace

Section::Section(const Config& c, const std::string& title) : Instance(c) {
  const Options& o = c.options;
  // Loaded components, each once: an identifier no component has gives the property call nothing
  // to evaluate, and a repeat gives two composition variables of one label.
  comps_ = o.has("LIST") ? component_ids(o, "LIST") : std::vector<Int>{1, 2};
  refuse_repeated_components("LIST", comps_);
  nc_ = static_cast<Int>(comps_.size());
  topt_ = internal_thermo_options(1, std::max<Int>(nc_, 1));
  // Option numbers count from 1, hence the shift to a vector index.
  for (int w : {THERMO_OPT_VISCOSITY, THERMO_OPT_TENSION}) topt_[static_cast<std::size_t>(w - 1)] = 1;
  gen_.assign(kNopt, 0);
  descr_.assign(80, ' ');
  rptfmt_.assign(8, ' ');
  put_text(descr_, o.text("TITLE", title + " " + name()));
  put_text(rptfmt_, o.text("FORMAT", "FULL"));
  gen_[GEN_OPT_TRACE_LEVEL] = words().integer("TRACE");
  tres1_.assign(kSectionNres, 0.0);
  tres2_.assign(kSectionNres, 0.0);
  // At least one element, so an empty LIST still yields arrays with storage.
  fug1_.assign(static_cast<std::size_t>(std::max<Int>(nc_, 1)), 0.0);
  fug2_ = kval_ = fug1_;
  dslot_.assign(64, 0.0);
}

std::vector<Stream> Section::streams() {
  Stream v;
  v.name = "V";
  // Positions count from 1. With nc_ = 2 the vapour takes 1 to 7 and the liquid 8 to 14.
  v.flow = 1, v.temp = 2, v.pres = 3, v.enth = 4, v.mvol = 5, v.comp = 6;
  v.ids = comps_;
  v.phase = 1;
  Stream l = v;
  l.name = "L";
  l.flow = nc_ + 6, l.temp = nc_ + 7, l.pres = nc_ + 8, l.enth = nc_ + 9, l.mvol = nc_ + 10, l.comp = nc_ + 11;
  l.phase = 2;
  return {v, l};
}

// Must agree with the five arrays of twin_records: two property records, two fugacity vectors and
// the K-values.
Int Section::other_active() const { return 2 * kSectionNres + 3 * nc_; }

void Section::set_label(std::vector<std::string>& l, Int pos, const std::string& text) const {
  // The first label written stays; positions outside the vector are skipped.
  if (pos >= 1 && pos <= static_cast<Int>(l.size()) && l[static_cast<std::size_t>(pos - 1)].empty())
    l[static_cast<std::size_t>(pos - 1)] = text;
}

std::vector<std::string> Section::front_labels(Int nvar) {
  std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(nvar, 0)));
  for (const Stream& s : streams()) label_stream(l, s);
  // The order of kSlots is the slot order: with nc_ = 2 it fills 15 to 28.
  for (Int k = 0; k < 14; ++k) set_label(l, 2 * nc_ + 11 + k, kSlots[k]);
  return l;
}

std::string Section::unit_scaled_into(const std::string& base, double factor) {
  // A zero factor has no reciprocal.
  return factor == 0.0 ? kUnitNotKnown : unit_by_factor(base, 1.0 / factor);
}

std::vector<LabelUnit> Section::property_slot_units(double dens_factor) const {
  const QuantityUnits q = property_units(topt_);
  auto word = [this](int n) {
    const Int u = topt_[static_cast<std::size_t>(n - 1)];
    // An option below 1 falls back to the default table, which starts at option 2.
    return unit_name(u >= 1 ? u : KAV_PROPDEF[n - 2]);
  };
  const std::string dens = unit_scaled_into("LB/FT3", dens_factor);
  std::vector<LabelUnit> u = {{"LIQ_VISC", word(THERMO_OPT_VISC_UNIT)}, {"LIQ_SURFT", word(THERMO_OPT_TENS_UNIT)}};
  // Twelve entries, which with the two liquid-only ones cover all of kSlots.
  for (const std::string phase : {"VAP_", "LIQ_"})
    for (const auto& [what, unit] : {std::pair<const char*, std::string>{"H", q.enth}, {"H_OFFSET", q.enth},
                                     {"VOL", q.mvol}, {"VOL_OFFSET", q.mvol}, {"DENS", dens}, {"MW", "lb/lbmol"}})
      u.push_back({phase + what, unit});
  return u;
}

Section::TwinRecords Section::twin_records(Int ld) const {
  TwinRecords r;
  for (int i = 0; i < 2; ++i) r.g[i].assign(static_cast<std::size_t>(kSectionNres * ld), 0.0);
  for (int i = 2; i < 5; ++i) r.g[i].assign(static_cast<std::size_t>(std::max<Int>(nc_, 1) * ld), 0.0);
  return r;
}

}  // namespace qrorb::kit
