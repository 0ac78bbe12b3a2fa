// The analyzer's calls of its sub-models from the residual body: the assay, Reid-vapour-pressure
// and flash-point slots and the property sets, each writing its rows from the running counter.
// One overload per I/O policy: the base routines for io::Plain, their twins for io::Twin.
#pragma once

#include "framework/io_policy.h"
#include "models/analyzer/anlzr_res_call.h"

namespace qrorb::anlzr {

// Slot i (1..3) of each kind; the caller has written the slot's two-word record in ANLZR_IDX.
void assay_slot(const io::Plain& io, const ResidualCall& a, qr_int i, qr_int& row);
void rvp_slot(const io::Plain& io, const io::Work<io::Plain>& w, const ResidualCall& a, qr_int i, qr_int& row);
void flash_point_slot(const io::Plain& io, const io::Work<io::Plain>& w, const ResidualCall& a, qr_int i,
                      qr_int& row);
// The rows of the NPS property sets, psnpt values in all.
void property_set_rows(const io::Plain& io, const ResidualCall& a, qr_int psnpt, qr_int& row);

void assay_slot(const io::Twin& io, const ResidualCall& a, qr_int i, qr_int& row);
void rvp_slot(const io::Twin& io, const io::Work<io::Twin>& w, const ResidualCall& a, qr_int i, qr_int& row);
void flash_point_slot(const io::Twin& io, const io::Work<io::Twin>& w, const ResidualCall& a, qr_int i, qr_int& row);
void property_set_rows(const io::Twin& io, const ResidualCall& a, qr_int psnpt, qr_int& row);

}  // namespace qrorb::anlzr
