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

FlashBlockStart flash_block_start(const std::vector<std::string>& labels, const std::string& prefix,
                                  const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  FlashBlockStart out;
  const std::size_t nc = feed.ids.size();
  if (nc == 0 || feed.z.size() != nc) return out;
  const BlockLabels b(labels, prefix);
  std::vector<Int> opt = thermo_options;
  const Int ncomp = static_cast<Int>(nc), murphree = 0, fw_vle = 0, spec_type = -1, spec_free = 1, trace = 0,
            unit = message_unit();
  double flow = feed.flow, t = feed.t, p = feed.p, h = 0, v = 0, spec_value = 0.0;
  double vfrac = 0, feff = 0, vmole = 0, vtemp = 0, vpres = 0, venth = 0, vmvol = 0, vsum = 0;
  double lmole = 0, ltemp = 0, lpres = 0, lenth = 0, lmvol = 0, lsum = 0;
  double wmole = 0, wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 1, deriv = 0;
  std::vector<double> y(nc), vfugc(nc), x(nc), lfugc(nc), lphi(nc), vphi(nc), kval(nc);
  std::vector<double> lres(KAV_THERMO_RES_WORDS), vres(KAV_THERMO_RES_WORDS);
  KAV_FLASHINI(opt.data(), &feed.phase, &ncomp, feed.ids.data(), &feed.water, &murphree, &fw_vle, &spec_type,
               &spec_free, &spec_value, &flow, &t, &p, &h, &v, feed.z.data(), &vfrac, &feff, &vmole, &vtemp, &vpres,
               &venth, &vmvol, y.data(), &vsum, vfugc.data(), &lmole, &ltemp, &lpres, &lenth, &lmvol, x.data(), &lsum,
               lfugc.data(), &wmole, &wtemp, &wpres, &wenth, &wmvol, &wcomp, &wfrac, &wvp, &mvapf, lres.data(),
               vres.data(), lphi.data(), vphi.data(), kval.data(), &deriv, &trace, nullptr, &unit, &out.errors);
  if (out.errors != 0) return out;
  out.h = h, out.v = v;
  auto put = [&](Int pos, double value) {
    if (pos > 0) out.slots.emplace_back(pos, value);
  };
  put(b.word("VFRAC"), vfrac);
  put(b.word("VMOLE"), vmole), put(b.word("VTEMP"), vtemp), put(b.word("VPRES"), vpres), put(b.word("VENTH"), venth);
  put(b.word("VMVOL"), vmvol), put(b.word("VSUM"), vsum);
  put(b.word("LMOLE"), lmole), put(b.word("LTEMP"), ltemp), put(b.word("LPRES"), lpres), put(b.word("LENTH"), lenth);
  put(b.word("LMVOL"), lmvol), put(b.word("LSUM"), lsum);
  for (std::size_t i = 0; i < nc; ++i) {
    put(b.element("VCOMP", i), y[i]), put(b.element("VFUGC", i), vfugc[i]);
    put(b.element("LCOMP", i), x[i]), put(b.element("LFUGC", i), lfugc[i]);
  }
  if (feed.water > 0) {
    put(b.word("WMOLE"), wmole), put(b.word("WTEMP"), wtemp), put(b.word("WPRES"), wpres);
    put(b.word("WENTH"), wenth), put(b.word("WMVOL"), wmvol), put(b.word("WFRAC"), wfrac);
    put(b.word("WVP"), wvp), put(b.word("MVAPF"), mvapf);
  }
  return out;
}

}  // namespace qrorb::kit
