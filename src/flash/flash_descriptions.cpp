// Texts of a flash block's rows and variables for the host: descriptions, identifier-like names,
// default specification letters and group characters. Every text is cut or blank-padded to the
// field that receives it; no field is read or written past the length the host passes.
#include <string>
#include <string_view>

#include "qrorb/flash.h"
#include "qrorb/framework.h"
#include "qrorb_common/text_field.h"

namespace qrorb::flash {
namespace {

using Int = std::int64_t;
using std::string;
using std::string_view;

// An array of fixed-length fields, element k counted from 1.
struct Fields {
  char* data;
  qr_len len;
  string_view at(Int k) const {
    if (data == nullptr || len <= 0 || k < 1) return {};
    return {data + (k - 1) * len, static_cast<std::size_t>(len)};
  }
  void set(Int k, string_view text) const {
    if (data == nullptr || len <= 0 || k < 1) return;
    text::assign(data + (k - 1) * len, len, text);
  }
};
Fields fields(const char* p, qr_len len) { return {const_cast<char*>(p), len}; }

constexpr std::size_t kPieceMax = 48;

// A label with leading blanks removed, cut to 48 characters, without trailing blanks.
string bare(string_view label) { return string(text::rtrim(text::ltrim(label).substr(0, kPieceMax))); }
// The same followed by one blank (a blank label gives a single blank).
string prefix(string_view label) { return bare(label) + " "; }

struct Inputs {
  Int nc, phase_code, water, murphree;
  Fields comp_names, slot_desc, labels, block, liq, vap, wat;
  bool liquid_liquid() const { return phase_code == -2; }
  bool has_block_label() const { return !text::trim(block.at(1)).empty(); }
  bool free_water() const { return water > 0; }
  string block_prefix() const { return has_block_label() ? prefix(block.at(1)) : string(); }
  string label(Int j) const { return string(text::rtrim(labels.at(j))); }
  string desc(Int k) const { return string(slot_desc.at(k)); }
  // Component i copied into the working element 6 of the label list; its first 12 characters
  // (blank-padded) and the whole field without trailing blanks.
  void load_component(Int i) const { labels.set(6, comp_names.at(i)); }
  string comp12() const {
    string s(labels.at(6).substr(0, 12));
    s.resize(12, ' ');
    return s;
  }
  string compfull() const { return string(text::rtrim(labels.at(6))); }
};

// Positions of the slots as the caller gives them; the five scalars of a phase in slot order.
struct Positions {
  Int vfrac, feff;
  Int v[5], vcomp, vsum, vfugc;
  Int l[5], lcomp, lsum, lfugc;
  Int w[5], wcomp, wfrac, wvp, mvapf;
};

struct VariableOut {
  Fields group_char, spec_letter, var_name, var_desc;
  Int group;  // g on entry; below 0: no group characters

  // Name: upper-cased, first 48 characters, inner blanks as underscores.
  void put(Int pos, const string& desc, const string& name, char letter, Int group_offset) const {
    var_desc.set(pos, desc);
    string n = text::upper(name);
    if (n.size() > kPieceMax) n.resize(kPieceMax);
    n.resize(kPieceMax, ' ');
    KAV_BLNK2BAR(n.data(), static_cast<qr_len>(n.size()));
    var_name.set(pos, n);
    spec_letter.set(pos, string_view(&letter, 1));
    if (group >= 0 && group_offset > 0) {
      const char c = static_cast<char>(static_cast<unsigned char>((group + group_offset) & 0xFF));
      group_char.set(pos, string_view(&c, 1));
    }
  }
};

// Variable texts of one phase block (vapour or liquid).
void phase_variables(const Inputs& in, const VariableOut& out, string_view phase_label, const Int* scalars, Int comp,
                     Int sum, Int fugc, Int group_offset) {
  const string pre = prefix(phase_label);
  for (Int j = 1; j <= 5; ++j)
    out.put(scalars[j - 1], pre + in.label(j) + " " + in.desc(j), pre + in.label(j), 'B', group_offset);
  for (Int i = 1; i <= in.nc; ++i) {
    in.load_component(i);
    out.put(comp + i - 1, pre + in.comp12() + " " + in.desc(6), pre + in.comp12(), 'B', group_offset);
  }
  out.put(sum, pre + "sum " + in.desc(6), pre + "sum ", 'B', 0);
  for (Int i = 1; i <= in.nc; ++i) {
    in.load_component(i);
    out.put(fugc + i - 1, pre + in.comp12() + " " + in.desc(7), pre + in.compfull() + " " + in.desc(7), 'B', 0);
  }
}

void variables(const Inputs& in, const Positions& p, const VariableOut& out) {
  const string bp = in.block_prefix();
  string frac;
  if (in.has_block_label())
    frac = bp + (in.liquid_liquid() ? "liquid1 fraction " : "vapor fraction ");
  else
    frac = in.liquid_liquid() ? "Liquid1 fraction " : "Vapor fraction ";
  out.put(p.vfrac, frac, frac, 'B', 0);
  if (in.murphree == 1) {
    const string eff = in.has_block_label() ? bp + "murphree eff" : string("Murphree eff");
    out.put(p.feff, eff, eff, 'N', 0);
  }
  phase_variables(in, out, in.vap.at(1), p.v, p.vcomp, p.vsum, p.vfugc, 1);
  phase_variables(in, out, in.liq.at(1), p.l, p.lcomp, p.lsum, p.lfugc, 2);
  if (!in.free_water()) return;
  const string pre = prefix(in.wat.at(1));
  for (Int j = 1; j <= 5; ++j) out.put(p.w[j - 1], pre + in.label(j) + " " + in.desc(j), pre + in.label(j), 'B', 3);
  out.put(p.wcomp, pre + in.desc(6), pre + in.desc(6), 'B', 3);
  out.put(p.wfrac, pre + "fraction", pre + "fraction", 'B', 0);
  out.put(p.wvp, pre + "vapor pres" + " " + in.desc(3), pre + "vapor pres", 'B', 0);
  const string hc = bp + "HC vapor fraction";
  out.put(p.mvapf, hc, hc, 'B', 0);
}

// Row texts from row + 1 on; returns the last row.
Int rows(const Inputs& in, Fields row_desc, Int row) {
  auto put = [&](const string& t) { row_desc.set(++row, t); };
  for (string_view phase_label : {in.vap.at(1), in.liq.at(1)}) {
    const string pre = prefix(phase_label);
    for (Int j = 1; j <= 5; ++j) put(pre + in.label(j) + " " + in.desc(j));
    for (Int i = 1; i <= in.nc; ++i) {
      in.load_component(i);
      put(pre + in.comp12() + " " + in.desc(6));
    }
    put(pre + "sum mole fractions");
    for (Int i = 1; i <= in.nc; ++i) {
      in.load_component(i);
      put(pre + in.comp12() + " " + in.desc(7));
    }
  }
  put(in.block_prefix() + (in.liquid_liquid() ? "Liquid-Liquid equilibrium" : "Vapor-Liquid equilibrium"));
  if (!in.free_water()) return row;
  const string pre = prefix(in.wat.at(1));
  for (Int j = 1; j <= 5; ++j) put(pre + in.label(j) + " " + in.desc(j));
  put(pre + in.desc(6));
  put(bare(in.wat.at(1)) + "-Vapor equilibrium");
  put(pre + "vapor pressure" + " " + in.desc(3));
  put(in.block_prefix() + "HC vapor fraction");
  return row;
}

}  // namespace
}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void KAV_FLASHMVD(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* group_no, qr_int* row, const char* comp_names,
                            const char* slot_desc, char* var_label, char* row_label, const char* block_label,
                            const char* liq_label, const char* vap_label, const char* wat_label, char* group_char,
                            char* spec_letter, char* var_name, char* var_desc, char* row_desc, const qr_int* vfrac,
                            const qr_int* feff, const qr_int* vmole, const qr_int* vtemp, const qr_int* vpres,
                            const qr_int* venth, const qr_int* vmvol, const qr_int* vcomp, const qr_int* vsum,
                            const qr_int* vfugc, const qr_int* lmole, const qr_int* ltemp, const qr_int* lpres,
                            const qr_int* lenth, const qr_int* lmvol, const qr_int* lcomp, const qr_int* lsum,
                            const qr_int* lfugc, const qr_int* wmole, const qr_int* wtemp, const qr_int* wpres,
                            const qr_int* wenth, const qr_int* wmvol, const qr_int* wcomp, const qr_int* wfrac,
                            const qr_int* wvp, const qr_int* mvapf, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len var_label_len, qr_len row_label_len, qr_len block_label_len, qr_len liq_label_len,
                            qr_len vap_label_len, qr_len wat_label_len, qr_len group_char_len, qr_len spec_letter_len,
                            qr_len var_name_len, qr_len var_desc_len, qr_len row_desc_len) {
  using fl::fields;
  fl::Inputs in{*nc,
                *phase_code,
                *water_index,
                *murphree,
                fields(comp_names, comp_names_len),
                fields(slot_desc, slot_desc_len),
                fields(var_label, var_label_len),
                fields(block_label, block_label_len),
                fields(liq_label, liq_label_len),
                fields(vap_label, vap_label_len),
                fields(wat_label, wat_label_len)};
  if (*vfrac > 0) {
    const fl::Positions p{*vfrac,
                          *feff,
                          {*vmole, *vtemp, *vpres, *venth, *vmvol},
                          *vcomp,
                          *vsum,
                          *vfugc,
                          {*lmole, *ltemp, *lpres, *lenth, *lmvol},
                          *lcomp,
                          *lsum,
                          *lfugc,
                          {*wmole, *wtemp, *wpres, *wenth, *wmvol},
                          *wcomp,
                          *wfrac,
                          *wvp,
                          *mvapf};
    const fl::VariableOut out{fields(group_char, group_char_len), fields(spec_letter, spec_letter_len),
                              fields(var_name, var_name_len), fields(var_desc, var_desc_len), *group_no};
    fl::variables(in, p, out);
    if (*group_no >= 0) *group_no += in.free_water() ? 3 : 2;
  }
  if (*row >= 0) {
    in.labels = fields(row_label, row_label_len);
    *row = fl::rows(in, fields(row_desc, row_desc_len), *row);
  }
}

QRORB_API void KAV_FLASHEQN(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* row, const char* comp_names, const char* slot_desc,
                            char* row_label, const char* block_label, const char* liq_label, const char* vap_label,
                            const char* wat_label, char* row_desc, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len row_label_len, qr_len block_label_len, qr_len liq_label_len, qr_len vap_label_len,
                            qr_len wat_label_len, qr_len row_desc_len) {
  // Only row texts: no group, no fraction position, the other positions 0.
  qr_int group = -1;
  const qr_int fraction = -1, zero = 0;
  const qr_int* z = &zero;
  KAV_FLASHMVD(nc, phase_code, water_index, murphree, &group, row, comp_names, slot_desc, row_label, row_label,
               block_label, liq_label, vap_label, wat_label, nullptr, nullptr, nullptr, nullptr, row_desc, &fraction,
               z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, comp_names_len,
               slot_desc_len, row_label_len, row_label_len, block_label_len, liq_label_len, vap_label_len,
               wat_label_len, 0, 0, 0, 0, row_desc_len);
}

QRORB_API void KAV_FLASHVAR(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* group_no, qr_int* pos, const char* comp_names,
                            const char* slot_desc, char* var_label, const char* block_label, const char* liq_label,
                            const char* vap_label, const char* wat_label, char* group_char, char* spec_letter,
                            char* var_name, char* var_desc, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len var_label_len, qr_len block_label_len, qr_len liq_label_len, qr_len vap_label_len,
                            qr_len wat_label_len, qr_len group_char_len, qr_len spec_letter_len, qr_len var_name_len,
                            qr_len var_desc_len) {
  // The standard layout without mass or volume flow slots.
  const qr_int n = *nc, p = *pos, m = *murphree == 1 ? 1 : 0;
  const qr_int e = p + 1 + m, e2 = e + 2 * n + 7, w = e2 + 2 * n + 6;
  const qr_int s[27] = {p + 1,     e,     e + 1,  e + 2,  e + 3,  e + 4,  e + 5,  e + 6,      e + n + 6,
                        e + n + 7, e2,    e2 + 1, e2 + 2, e2 + 3, e2 + 4, e2 + 5, e2 + n + 5, e2 + n + 6,
                        w,         w + 1, w + 2,  w + 3,  w + 4,  w + 5,  w + 6,  w + 7,      w + 8};
  *pos = p + 4 * n + 13 + m + (*water_index > 0 ? 9 : 0);
  qr_int no_rows = -1;
  KAV_FLASHMVD(nc, phase_code, water_index, murphree, group_no, &no_rows, comp_names, slot_desc, var_label, var_label,
               block_label, liq_label, vap_label, wat_label, group_char, spec_letter, var_name, var_desc, nullptr,
               &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11], &s[12], &s[13],
               &s[14], &s[15], &s[16], &s[17], &s[18], &s[19], &s[20], &s[21], &s[22], &s[23], &s[24], &s[25], &s[26],
               comp_names_len, slot_desc_len, var_label_len, var_label_len, block_label_len, liq_label_len,
               vap_label_len, wat_label_len, group_char_len, spec_letter_len, var_name_len, var_desc_len, 0);
}

}  // extern "C"
