// Texts of the flash block's rows and variables: the layout of positions, letters and groups,
// the texts word for word in the edge cases, and fields never read or written past their length.
#include <string>
#include <vector>

#include "qrorb/flash.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Arrays of fixed-length fields as the host passes them.
struct FieldArray {
  std::string data;
  qr_len len;
  FieldArray(std::size_t n, qr_len l, const std::vector<std::string>& init = {})
      : data(n * static_cast<std::size_t>(l), ' '), len(l) {
    for (std::size_t i = 0; i < init.size(); ++i)
      data.replace(i * static_cast<std::size_t>(l), std::min(init[i].size(), static_cast<std::size_t>(l)),
                   init[i].substr(0, static_cast<std::size_t>(l)));
  }
  std::string at(qr_int k) const {
    return data.substr(static_cast<std::size_t>((k - 1) * len), static_cast<std::size_t>(len));
  }
  std::string trimmed(qr_int k) const {
    std::string s = at(k);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  char* p() { return data.data(); }
};

struct Texts {
  qr_int nc = 2, phase = 0, water = 0, murphree = 0;
  std::vector<std::string> names = {"METHANE", "PROPANE"};
  std::string block = "", vap = "Vap", liq = "Liq", wat = "Wat";
  qr_len desc_len = 60, name_len = 60, row_len = 60, label_len = 12;
  qr_int npos = 80;

  FieldArray comp{0, 1},
      slot{7, 16, {"flow", "temperature", "pressure", "enthalpy", "volume", "mole frac", "fug coef"}};
  FieldArray labels{6, 12, {"F", "T", "P", "H", "V"}};
  FieldArray group{0, 1}, letter{0, 1}, vname{0, 1}, vdesc{0, 1}, rdesc{0, 1};
  qr_int pos_out = 0, group_out = 0, row_out = 0;

  void variables(qr_int pos, qr_int group_no) {
    comp = FieldArray(static_cast<std::size_t>(nc), 16, names);
    labels = FieldArray(6, label_len, {"F", "T", "P", "H", "V"});
    group = FieldArray(static_cast<std::size_t>(npos), 1);
    letter = FieldArray(static_cast<std::size_t>(npos), 1);
    vname = FieldArray(static_cast<std::size_t>(npos), name_len);
    vdesc = FieldArray(static_cast<std::size_t>(npos), desc_len);
    FieldArray b(1, 8, {block}), l(1, 8, {liq}), v(1, 8, {vap}), w(1, 8, {wat});
    pos_out = pos, group_out = group_no;
    KAV_FLASHVAR(&nc, &phase, &water, &murphree, &group_out, &pos_out, comp.p(), slot.p(), labels.p(), b.p(), l.p(),
                 v.p(), w.p(), group.p(), letter.p(), vname.p(), vdesc.p(), 16, slot.len, labels.len, 8, 8, 8, 8, 1,
                 1, vname.len, vdesc.len);
  }
  void rows(qr_int row) {
    comp = FieldArray(static_cast<std::size_t>(nc > 0 ? nc : 1), 16, names);
    labels = FieldArray(6, label_len, {"F", "T", "P", "H", "V"});
    rdesc = FieldArray(static_cast<std::size_t>(npos), row_len);
    FieldArray b(1, 8, {block}), l(1, 8, {liq}), v(1, 8, {vap}), w(1, 8, {wat});
    row_out = row;
    KAV_FLASHEQN(&nc, &phase, &water, &murphree, &row_out, comp.p(), slot.p(), labels.p(), b.p(), l.p(), v.p(), w.p(),
                 rdesc.p(), 16, slot.len, labels.len, 8, 8, 8, 8, rdesc.len);
  }
};

class FlashDescriptions : public HostFixture {};

TEST_F(FlashDescriptions, VariableTextsOfATwoComponentBlock) {
  Texts t;
  t.variables(10, 4);
  EXPECT_EQ(t.pos_out, 10 + 4 * 2 + 13);
  EXPECT_EQ(t.group_out, 6);
  // VFRAC at 11 (no block label): the inner blank becomes an underscore, the trailing one stays.
  EXPECT_EQ(t.vdesc.trimmed(11), "Vapor fraction");
  EXPECT_EQ(t.vdesc.at(11).substr(0, 15), "Vapor fraction ");
  EXPECT_EQ(t.vname.trimmed(11), "VAPOR_FRACTION");
  // Without efficiency the vapour block starts right after VFRAC.
  const std::vector<std::pair<qr_int, std::string>> want = {
      {12, "Vap F flow"},
      {13, "Vap T temperature"},
      {17, "Vap METHANE      mole frac"},
      {19, "Vap sum mole frac"},
      {20, "Vap METHANE      fug coef"},
      {22, "Liq F flow"},
      {27, "Liq METHANE      mole frac"},
      {29, "Liq sum mole frac"},
      {31, "Liq PROPANE      fug coef"},
  };
  for (const auto& [pos, text] : want) EXPECT_EQ(t.vdesc.trimmed(pos), text) << pos;
  EXPECT_EQ(t.vname.trimmed(17), "VAP_METHANE");
  EXPECT_EQ(t.vname.trimmed(19), "VAP_SUM");
  EXPECT_EQ(t.vname.trimmed(20), "VAP_METHANE_FUG_COEF");
  // Letters all "B"; groups: the five scalars and compositions of a phase share g + 1 or g + 2.
  for (qr_int pos = 11; pos <= 31; ++pos) EXPECT_EQ(t.letter.at(pos), "B") << pos;
  EXPECT_EQ(t.group.at(12), std::string(1, '\x05'));
  EXPECT_EQ(t.group.at(18), std::string(1, '\x05'));
  EXPECT_EQ(t.group.at(19), " ");
  EXPECT_EQ(t.group.at(26), std::string(1, '\x06'));
  EXPECT_EQ(t.group.at(11), " ");
}

TEST_F(FlashDescriptions, EfficiencyFreeWaterAndBlockLabel) {
  Texts t;
  t.murphree = 1, t.water = 1, t.block = "F1", t.phase = -2;
  t.variables(0, 0);
  EXPECT_EQ(t.pos_out, 4 * 2 + 13 + 1 + 9);
  EXPECT_EQ(t.group_out, 3);
  EXPECT_EQ(t.vdesc.trimmed(1), "F1 liquid1 fraction");
  EXPECT_EQ(t.vdesc.trimmed(2), "F1 murphree eff");
  EXPECT_EQ(t.letter.at(2), "N");
  EXPECT_EQ(t.vname.trimmed(2), "F1_MURPHREE_EFF");
  // Water block from E2 + 2 NC + 6 = 13 + 4 + 6 = 23.
  EXPECT_EQ(t.vdesc.trimmed(23), "Wat F flow");
  EXPECT_EQ(t.vdesc.trimmed(28), "Wat mole frac");
  EXPECT_EQ(t.vdesc.trimmed(29), "Wat fraction");
  EXPECT_EQ(t.vdesc.trimmed(30), "Wat vapor pres pressure");
  EXPECT_EQ(t.vname.trimmed(30), "WAT_VAPOR_PRES");
  EXPECT_EQ(t.vdesc.trimmed(31), "F1 HC vapor fraction");
  EXPECT_EQ(t.group.at(23), std::string(1, '\x03'));
  EXPECT_EQ(t.group.at(29), " ");
  for (qr_int pos = 1; pos <= 31; ++pos) EXPECT_EQ(t.letter.at(pos), pos == 2 ? "N" : "B") << pos;
}

TEST_F(FlashDescriptions, RowTexts) {
  Texts t;
  t.water = 1;
  t.rows(4);
  EXPECT_EQ(t.row_out, 4 + 4 * 2 + 13 + 9);
  const std::vector<std::pair<qr_int, std::string>> want = {{5, "Vap F flow"},
                                                            {10, "Vap METHANE      mole frac"},
                                                            {12, "Vap sum mole fractions"},
                                                            {13, "Vap METHANE      fug coef"},
                                                            {15, "Liq F flow"},
                                                            {25, "Vapor-Liquid equilibrium"},
                                                            {26, "Wat F flow"},
                                                            {31, "Wat mole frac"},
                                                            {32, "Wat-Vapor equilibrium"},
                                                            {33, "Wat vapor pressure pressure"},
                                                            {34, "HC vapor fraction"}};
  for (const auto& [row, text] : want) EXPECT_EQ(t.rdesc.trimmed(row), text) << row;
  EXPECT_EQ(t.rdesc.at(4), std::string(60, ' '));
  // A blank water label: the equilibrium row starts with the hyphen; a liquid-liquid block with
  // a block label.
  Texts u;
  u.water = 1, u.wat = "", u.block = "F1", u.phase = -2;
  u.rows(0);
  EXPECT_EQ(u.rdesc.trimmed(21), "F1 Liquid-Liquid equilibrium");
  EXPECT_EQ(u.rdesc.trimmed(28), "-Vapor equilibrium");
  EXPECT_EQ(u.rdesc.trimmed(30), "F1 HC vapor fraction");
}

TEST_F(FlashDescriptions, EdgeCases) {
  // No components: the sum rows and variables are still there; 13 rows, 22 with free water.
  for (qr_int water : {0, 1}) {
    Texts t;
    t.nc = 0, t.water = water;
    t.rows(0);
    EXPECT_EQ(t.row_out, water ? 22 : 13);
    EXPECT_EQ(t.rdesc.trimmed(6), "Vap sum mole fractions");
  }
  // A long name: cut to 12 in descriptions and composition names, whole in fugacity names.
  Texts t;
  t.names = {"ISOPENTANE-LONG", "PROPANE"};
  t.label_len = 20;
  t.variables(0, -1);
  EXPECT_EQ(t.vdesc.trimmed(7), "Vap ISOPENTANE-L mole frac");
  EXPECT_EQ(t.vname.trimmed(7), "VAP_ISOPENTANE-L");
  EXPECT_EQ(t.vname.trimmed(10), "VAP_ISOPENTANE-LONG_FUG_COEF");
  // No groups: no group characters and the number stays -1.
  EXPECT_EQ(t.group_out, -1);
  EXPECT_EQ(t.group.data, std::string(80, ' '));
  // A name over 48 characters keeps 48.
  Texts l;
  l.slot = FieldArray(7, 60, {"flow", "t", "p", "h", "v", "x", std::string(50, 'c')});
  l.variables(0, -1);
  EXPECT_EQ(l.vname.trimmed(10).size(), 48u);
  // Short fields: texts are cut to them; the checker would see a write past them.
  Texts s;
  s.desc_len = 5, s.name_len = 3, s.label_len = 12;
  s.variables(0, 0);
  EXPECT_EQ(s.vdesc.at(1), "Vapor");
  EXPECT_EQ(s.vname.at(3), "VAP");
  Texts r;
  r.row_len = 7;
  r.rows(0);
  EXPECT_EQ(r.rdesc.at(1), "Vap F f");
}

TEST_F(FlashDescriptions, WorkerSkipsSectionsOnTheirSwitches) {
  // ROW = -1: no row texts and ROW unchanged; VFRAC position 0: no variable texts.
  qr_int nc = 1, phase = 0, water = 0, murphree = 0, group = 0, row = -1, zero = 0;
  FieldArray comp(1, 8, {"WATER"}), slot(7, 8), labels(6, 12), b(1, 4), l(1, 4), v(1, 4), w(1, 4);
  FieldArray gc(10, 1), sl(10, 1), vn(10, 10), vd(10, 10), rd(10, 10);
  const qr_int* z = &zero;
  KAV_FLASHMVD(&nc, &phase, &water, &murphree, &group, &row, comp.p(), slot.p(), labels.p(), labels.p(), b.p(), l.p(),
               v.p(), w.p(), gc.p(), sl.p(), vn.p(), vd.p(), rd.p(), z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z,
               z, z, z, z, z, z, z, z, z, z, z, 8, 8, 12, 12, 4, 4, 4, 4, 1, 1, 10, 10, 10);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(group, 0);
  EXPECT_EQ(vd.data + rd.data, std::string(200, ' '));
}

}  // namespace
}  // namespace qrorb::test
