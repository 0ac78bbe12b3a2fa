#include "kit/flash_block_start.h"

#include <algorithm>
#include <map>

#include "qrorb/flash_init.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

// The positions (1-based) of a block's labels.
class BlockLabels {
 public:
  BlockLabels(const std::vector<std::string>& labels, const std::string& prefix) : block_(prefix + "FLASH.") {
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i].compare(0, block_.size(), block_) == 0) at_.emplace(labels[i].substr(block_.size()), i + 1);
  }
  Int word(const std::string& w) const {
    const auto it = at_.find(w);
    return it == at_.end() ? 0 : static_cast<Int>(it->second);
  }
  Int element(const char* w, std::size_t i) const { return word(std::string(w) + "(" + std::to_string(i + 1) + ")"); }

 private:
  std::string block_;
  std::map<std::string, std::size_t> at_;
};

}  // namespace

std::size_t flash_block_components(const std::vector<std::string>& labels, const std::string& prefix) {
  const BlockLabels b(labels, prefix);
  // The phase slots of a block whose phases are its outlets are the outlets' variables: the
  // longest of its vectors counts.
  std::size_t nc = 0;
  for (const char* word : {"VCOMP", "LCOMP", "VFUGC", "LFUGC"}) {
    std::size_t n = 0;
    while (b.element(word, n) > 0) ++n;
    nc = std::max(nc, n);
  }
  return nc;
}

InitialisationFlash initialisation_flash(const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  InitialisationFlash f;
  const std::size_t nc = feed.ids.size();
  if (nc == 0 || feed.z.size() != nc) return f;
  std::vector<Int> opt = thermo_options;
  const Int ncomp = static_cast<Int>(nc), murphree = 0, fw_vle = 0, spec_type = -1, spec_free = 1, trace = 0,
            unit = message_unit();
  double flow = feed.flow, t = feed.t, p = feed.p, spec_value = 0.0, feff = 0.0, deriv = 0.0;
  FlashSlotValues& y = f.vapour;
  FlashSlotValues& x = f.liquid;
  for (FlashSlotValues* s : {&y, &x}) s->comp.assign(nc, 0.0), s->fugc.assign(nc, 0.0);
  std::vector<double> lphi(nc), vphi(nc), kval(nc);
  std::vector<double> lres(KAV_THERMO_RES_WORDS), vres(KAV_THERMO_RES_WORDS);
  KAV_FLASHINI(opt.data(), &feed.phase, &ncomp, feed.ids.data(), &feed.water, &murphree, &fw_vle, &spec_type,
               &spec_free, &spec_value, &flow, &t, &p, &f.h, &f.v, feed.z.data(), &f.vfrac, &feff, &y.mole, &y.temp,
               &y.pres, &y.enth, &y.mvol, y.comp.data(), &y.sum, y.fugc.data(), &x.mole, &x.temp, &x.pres, &x.enth,
               &x.mvol, x.comp.data(), &x.sum, x.fugc.data(), &f.wmole, &f.wtemp, &f.wpres, &f.wenth, &f.wmvol,
               &f.wcomp, &f.wfrac, &f.wvp, &f.mvapf, lres.data(), vres.data(), lphi.data(), vphi.data(), kval.data(),
               &deriv, &trace, nullptr, &unit, &f.errors);
  return f;
}

FlashBlockStart flash_block_start(const std::vector<std::string>& labels, const std::string& prefix,
                                  const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  FlashBlockStart out;
  const InitialisationFlash f = initialisation_flash(thermo_options, feed);
  out.errors = f.errors;
  if (f.errors != 0 || f.vapour.comp.empty()) return out;
  out.h = f.h, out.v = f.v;
  const BlockLabels b(labels, prefix);
  auto put = [&](Int pos, double value) {
    if (pos > 0) out.slots.emplace_back(pos, value);
  };
  put(b.word("VFRAC"), f.vfrac);
  for (const auto& [p, s] : {std::pair<const char*, const FlashSlotValues*>{"V", &f.vapour}, {"L", &f.liquid}}) {
    const std::string w = p;
    put(b.word(w + "MOLE"), s->mole), put(b.word(w + "TEMP"), s->temp), put(b.word(w + "PRES"), s->pres);
    put(b.word(w + "ENTH"), s->enth), put(b.word(w + "MVOL"), s->mvol), put(b.word(w + "SUM"), s->sum);
    for (std::size_t i = 0; i < s->comp.size(); ++i) {
      put(b.element((w + "COMP").c_str(), i), s->comp[i]);
      put(b.element((w + "FUGC").c_str(), i), s->fugc[i]);
    }
  }
  if (feed.water > 0) {
    put(b.word("WMOLE"), f.wmole), put(b.word("WTEMP"), f.wtemp), put(b.word("WPRES"), f.wpres);
    put(b.word("WENTH"), f.wenth), put(b.word("WMVOL"), f.wmvol), put(b.word("WFRAC"), f.wfrac);
    put(b.word("WVP"), f.wvp), put(b.word("MVAPF"), f.mvapf);
  }
  return out;
}

}  // namespace qrorb::kit
