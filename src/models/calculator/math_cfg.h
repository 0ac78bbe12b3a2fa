// The calculator reader's view of the instance's parameter arrays and its boxes, shared by the
// statement handling (math_cfg.cpp) and the steps after reading (math_cfg_finish.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/calculator/calculator.h"
#include "models/common/config_reader.h"
#include "models/common/text_fields.h"
#include "qrorb_common/text_field.h"

namespace qrorb::calculator {

struct CfgArrays {
  Int maxops = 0, maxvars = 0, maxconn = 0, maxinstr = 0;
  Int* nops = nullptr;
  Int* nopvar = nullptr;
  Int* optype = nullptr;
  Int* nconn = nullptr;
  Int* conn = nullptr;
  Int* instr = nullptr;
  Int* ninstr = nullptr;
  char* title = nullptr;
  qr_len title_len = 0;
  char* vardesc = nullptr;
  qr_len vardesc_len = 0;
  char* resdesc = nullptr;
  qr_len resdesc_len = 0;
  char* opdesc = nullptr;
  qr_len opdesc_len = 0;

  // Element accessors, 1-based; callers keep i within 1..maxops, k within 1..maxvars.
  Int& operands(Int i) const { return nopvar[i - 1]; }
  Int& type(Int i) const { return optype[i - 1]; }
  Int& conn_word(Int r, Int j) const { return conn[(r - 1) + 3 * (j - 1)]; }
  Int& instr_word(Int i, Int c) const { return instr[(i - 1) + (c - 1) * maxinstr]; }
  char* var_text(Int i, Int k) const { return vardesc + ((i - 1) + (k - 1) * maxops) * vardesc_len; }
  char* res_text(Int i) const { return resdesc + (i - 1) * resdesc_len; }
  char* op_text(Int i) const { return opdesc + (i - 1) * opdesc_len; }
  // The operations the arrays hold (NOPS, or fewer when the host gave no room).
  Int held_ops() const { return std::min(*nops, maxops); }
};

// A text into a blank-padded field, left-aligned and cut to the field.
inline void put_text(char* field, qr_len len, std::string_view v) { text::assign(field, len, text::ltrim(v)); }

// An ERROR box of the reader: the reading line, an empty line when `spaced`, then the lines;
// one error counted.
void cfg_box(streams::ConfigReader& r, bool spaced, const std::vector<std::string>& lines);

// The defaults of step 1 of reading.
void reset(const CfgArrays& a);

// The steps after reading: interpreted switch, TITLE, the checks, default descriptions, the
// conversion of the connections unless rawconn is set, and the sizes.
void finish(const CfgArrays& a, streams::ConfigReader& r, Int rawconn, Int* nvar, Int* neqn, Int* nnz);

}  // namespace qrorb::calculator
