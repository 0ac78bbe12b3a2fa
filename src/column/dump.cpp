// The column dump: the six diagnostic listings of the set-up, one line per output statement.
#include <string>
#include <vector>

#include "column/setup.h"
#include "framework/box.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

const char* const kFeedLabels[15] = {
    "  tray #        = ", "  type          = ", "  flash code    = ", "  X strt idx    = ", "  Nvars         = ",
    "  Nxt feed idx  = ", "  Nxt tray fd   = ", "  N mixed feeds = ", "  PA/SS idx     = ", "  Res count     = ",
    "  Water phase   = ", "  Steam only    = ", "  Feed data idx = ", "  Feed data flg = ", "  Draw location = "};
const char* const kVdrawLabels[7] = {"  tray #        = ", "  type          = ", "  X strt idx    = ",
                                     "  Nxt vdraw idx = ", "  Nxt tray vdrw = ", "  N split draws = ",
                                     "  PA idx        = "};
const char* const kLdrawLabels[7] = {"  tray #        = ", "  type          = ", "  X strt idx    = ",
                                     "  Nxt ldraw idx = ", "  Nxt tray ldrw = ", "  N split draws = ",
                                     "  PA/SS idx     = "};
const char* const kPaLabels[12] = {"  Draw location   = ", "  Draw drw idx    = ", "  Draw phase      = ",
                                   "  Return location = ", "  Return fd idx   = ", "  Return phase    = ",
                                   "  Heat/Cool dir   = ", "  Initialization  = ", "  Nxt PA drw ordr = ",
                                   "  Nxt PA ret ordr = ", "  PA_name index   = ", "  Water phase     = "};
const char* const kSsLabels[12] = {"  Draw location   = ", "  Draw drw idx    = ", "  Draw STR idx    = ",
                                   "  Return location = ", "  Return fd idx   = ", "  Retrn STR idx   = ",
                                   "  Number of trays = ", "  Nxt SS drw ordr = ", "  Nxt SS ret ordr = ",
                                   "  SS_name index   = ", "  Eff code        = ", "  Stacked tray #  = "};

class Writer {
 public:
  explicit Writer(Int unit) : unit_(unit) {}
  void text(const std::string& s) const { box::line(unit_, s); }
  void blank() const { text(""); }
  void value(const std::string& label, Int v) const { text(label + std::to_string(v)); }

 private:
  Int unit_;
};

struct Dump {
  const SetupInput& in;
  Writer w;
  int which;

  void feeds() const {
    const Int n = *in.feeds.count;
    for (Int k = 1; k <= n; ++k) {
      w.blank();
      w.value(" Feed # ", k);
      for (int word = 1; word <= 15; ++word) {
        std::string label = kFeedLabels[word - 1];
        if (word == 15)
          label = which == 1 ? "  Draw location = " : which == 2 ? "  Draw lcoation = " : "  Draw Location = ";
        w.value(label, in.feeds.recs.get(k, word));
      }
    }
  }
  void draws(const Kind& k, const char* title, const char* const* labels) const {
    for (Int r = 1; r <= *k.count; ++r) {
      w.blank();
      w.value(title, r);
      for (int word = 1; word <= 7; ++word) w.value(labels[word - 1], k.recs.get(r, word));
    }
  }
  void pumparounds() const {
    const Int n = *in.pas.count;
    for (Int k = 1; k <= n; ++k) {
      w.blank();
      w.value(" Pumparound #", k);
      w.text(" Name = " + std::string(text::rtrim(in.pa_names.at(in.pas.recs.get(k, pa::kName), n))));
      for (int word = 1; word <= 12; ++word) w.value(kPaLabels[word - 1], in.pas.recs.get(k, word));
    }
  }
  void strippers(int words) const {
    const Int n = *in.sss.count;
    for (Int k = 1; k <= n; ++k) {
      w.blank();
      w.value(" Sidestripper #", k);
      w.text(" Name = " + std::string(text::rtrim(in.ss_names.at(in.sss.recs.get(k, ss::kName), n))));
      for (int word = 1; word <= words; ++word) w.value(kSsLabels[word - 1], in.sss.recs.get(k, word));
    }
  }
};

}  // namespace

void dump(const SetupInput& in, int which, Int feed_head, Int vdraw_head, Int ldraw_head, Int pa_vhead, Int pa_lhead,
          Int pa_rhead, Int ss_dhead, Int ss_rhead) {
  const Dump d{in, Writer(in.unit), which};
  const Writer& w = d.w;
  const Int nfeed = *in.feeds.count, nv = *in.vdraws.count, nl = *in.ldraws.count;
  const Int npa = *in.pas.count, nss = *in.sss.count;
  switch (which) {
    case 1:
    case 2:
      if (which == 2) {
        w.blank();
        w.text("Following first insertion ... ");
      }
      w.value("Number of feeds = ", nfeed);
      if (which == 2) w.value("Feed List Head Index = ", feed_head);
      d.feeds();
      w.blank();
      w.value("Number of vapor draws = ", nv);
      if (which == 2) w.value("Vapor draw List Head Index = ", vdraw_head);
      d.draws(in.vdraws, " Vdraw # ", kVdrawLabels);
      w.blank();
      w.value("Number of liquid draws = ", nl);
      if (which == 2) w.value("Liquid draw List Head Index = ", ldraw_head);
      d.draws(in.ldraws, " Ldraw # ", kLdrawLabels);
      w.blank();
      w.value("Number of pumparounds = ", npa);
      w.value("Number of vapor pumparounds = ", in.nvpa);
      if (which == 2) {
        w.value("PA vapor draw order Head Index = ", pa_vhead);
        w.value("PA liquid draw order Head Index = ", pa_lhead);
        w.value("PA return order Head Index = ", pa_rhead);
      }
      d.pumparounds();
      w.blank();
      w.blank();
      w.value("Number of sidestrippers = ", nss);
      if (which == 2) {
        w.value("SS draw order Head Index = ", ss_dhead);
        w.value("SS return order Head Index = ", ss_rhead);
      }
      d.strippers(which == 2 ? 12 : 11);
      w.blank();
      break;
    case 3:
      w.blank();
      w.text("FEEDS Following list processing ... ");
      w.value("Number of feeds = ", nfeed);
      w.value("Feed List Head Index = ", feed_head);
      w.value("Feed List head index feed(1) = ", in.feed_heads[0]);
      w.value("Tray Feed List head index feed(2) = ", in.feed_heads[1]);
      w.value("Last feed in list index feed(3)   = ", in.feed_heads[2]);
      d.feeds();
      w.blank();
      break;
    case 4:
    case 5: {
      const bool vap = which == 4;
      const Int* h = vap ? in.vheads : in.lheads;
      w.blank();
      w.text(vap ? "VDRAW Following list processing ... " : "LDRAWS Following list processing... ");
      if (vap) w.blank();
      w.value(vap ? "Number of vapor draws = " : "Number of liquid draws = ", vap ? nv : nl);
      w.value(vap ? "Vapor draw List Head Index = " : "Liquid draw List Head Index = ", h[0]);
      w.value("First TRAY draw in list idx = ", h[1]);
      w.value("Last draw in list idx = ", h[2]);
      w.value(vap ? "Number of multi vapor draws = " : "Number of multi liquid draws = ", h[3]);
      w.value(vap ? "Number of original vapor draws = " : "Number of original liquid draws = ", h[4]);
      if (vap)
        d.draws(in.vdraws, " Vdraw # ", kVdrawLabels);
      else
        d.draws(in.ldraws, " Ldraw # ", kLdrawLabels);
      if (vap) w.blank();
      break;
    }
    default:
      w.blank();
      w.text("PA/SS Data following list processing... ");
      w.blank();
      w.value("Number of pumparounds = ", npa);
      w.value("Number of vapor pumparounds = ", in.nvpa);
      w.value("PA vapor draw order Head Index = ", in.pa_heads[1]);
      w.value("PA liquid draw order Head Index = ", in.pa_heads[2]);
      w.value("PA return order Head Index = ", in.pa_heads[0]);
      d.pumparounds();
      w.blank();
      w.blank();
      w.value("Number of sidestrippers = ", nss);
      w.value("SS draw order Head Index = ", in.ss_heads[1]);
      w.value("SS return order Head Index = ", in.ss_heads[0]);
      d.strippers(12);
      w.blank();
      break;
  }
}

}  // namespace qrorb::column
