// What the instances of the equation blocks (no streams, no reader of their own) share: the
// instance's GEN_OPT, its description and report format from the option words DESCR and
// RPTFMT, the message unit, and labels placed by position.
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"
#include "qrorb/export.h"

namespace qrorb::kit {

// The counts that size an equation block (sources, outlets, flows, limits, inputs, outputs,
// parameters) are declared up to 1000 in its reference and read through the declaration: the host
// allocates every variable and row a count implies, and some layouts grow with the product of two
// counts, so an unbounded count would ask for more memory than there is, or overflow the sizes.
class BlockInstance : public Instance {
 public:
  explicit BlockInstance(const Config& c)
      : Instance(c), descr_(c.options.text("DESCR", "")), rptfmt_(c.options.text("RPTFMT", "FULL")) {
    rptfmt_.resize(8, ' ');
  }

 protected:
  const char* model() const { return name().data(); }
  qr_len model_len() const { return static_cast<qr_len>(name().size()); }
  const char* descr() const { return descr_.data(); }
  qr_len descr_len() const { return static_cast<qr_len>(descr_.size()); }
  const char* rptfmt() const { return rptfmt_.data(); }
  qr_len rptfmt_len() const { return static_cast<qr_len>(rptfmt_.size()); }

  // Labels of nvar positions: set() names one, done() names the rest by position.
  class Labels {
   public:
    explicit Labels(Int nvar) : l_(static_cast<std::size_t>(nvar > 0 ? nvar : 0)) {}
    void set(Int pos, const std::string& text) {
      if (pos >= 1 && pos <= static_cast<Int>(l_.size())) l_[static_cast<std::size_t>(pos - 1)] = text;
    }
    std::vector<std::string> done() {
      fill_unnamed(l_);
      return std::move(l_);
    }

   private:
    std::vector<std::string> l_;
  };

  std::vector<Int> gen_ = std::vector<Int>(64, 0);
  std::string descr_, rptfmt_;
};

}  // namespace qrorb::kit
