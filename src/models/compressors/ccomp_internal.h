// The centrifugal compressor's instance arrays as its residual routine, its twin and its
// Jacobian take them: one record filled from the entry point's arguments, the residual body
// written once on the I/O policy, and the sizes the residual routine keeps its rows within.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"
#include "models/compressors/ccomp_stage.h"

namespace qrorb::compressors {

// The position arrays KAV_CCOMPRES writes (per stage; the parameter positions by column).
struct Positions {
  Int *lossx, *suct, *hoff, *hmul, *eoff, *emul;
  Int *fin, *tin, *pin, *hin, *vin, *zin, *fout, *tout, *pout, *hout, *vout, *zout, *send;
  Int *lossc, *surgec, *headc, *effc;
};

// The counts the sizes are worked out from (KAV_CCOMPNMZ's arguments).
struct SizeArgs {
  const Int* nc = nullptr;
  Int nstage = 0, ncase = 0;
  const Int* nsec = nullptr;
  const Int* link_strm = nullptr;
  Int nlink_head = 0, nlink_eff = 0;
  const Int* case_nstg = nullptr;
  Int nheadc = 0;
  const Int* head_form = nullptr;
  Int neffc = 0;
  const Int* eff_form = nullptr;
  Int nsurgec = 0;
  const Int* surge_form = nullptr;
  Int nlossc = 0;
  const Int* loss_form = nullptr;
  Int work_in = 0, work_out = 0;  // GEN_OPT words 12 and 13 as the model takes them
  bool extended = false;
};

struct Sizes {
  Int nvar = 0, neq = 0, nnz = 0;
};
Sizes sizes_of(const SizeArgs& a);

// Work streams are accepted for a compressor of one stage only: with more stages their values
// would overlap the stage blocks, so GEN_OPT words 12 and 13 then count as 0.
bool work_streams_ignored(Int nstage, const Int* gen_opt);
// The stage link of s as the model takes it: a stage 1..NSTAGE, else 0 (no link).
Int link_of(const Int* links, Int s, Int nstage);

template <class Io>
struct ResArgs {
  std::string_view model;
  const double* fac = nullptr;
  const Int* stg_topt = nullptr;
  Int ntopt = 0;
  Int nstage = 0, ncase = 0;
  const Int *case_nstg = nullptr, *case_stg = nullptr, *nsec = nullptr, *nc = nullptr;
  const Int* loss_form = nullptr;
  typename Io::Out lossc{};
  const double* lossc0 = nullptr;
  const Int* comps = nullptr;
  Int maxcmp = 0;
  typename Io::Out diam{}, base_speed{};
  const Int *head_form = nullptr, *eff_form = nullptr, *surge_form = nullptr;
  typename Io::Out headc{}, effc{}, surgec{};
  const double *headc0 = nullptr, *effc0 = nullptr, *surgec0 = nullptr;
  const Int* spd_code = nullptr;
  Int phase = 1;
  io::Work<Io> w;
  Positions ix{};
  const Int *link_strm = nullptr, *link_head = nullptr, *link_eff = nullptr;
  Int maxstg = 0, nheadc = 0, neffc = 0, nsurgec = 0, nlossc = 0;
  const Int* gen_opt = nullptr;
  Int nlink_head = 0, nlink_eff = 0;  // counted from the link arrays
  const Int* iuser = nullptr;
  Int lun = 0;
  Int* ierr = nullptr;
};

void residuals(const io::Plain& io, ResArgs<io::Plain>& a);
void residuals(const io::Twin& io, ResArgs<io::Twin>& a);

}  // namespace qrorb::compressors
