// What a model's residual template takes from here, on the library's I/O policy
// (framework/io_policy.h): one body for the base routine (io::Plain) and its derivative twin
// (io::Twin), written once per model, with the rows it writes and its property calls:
//
//   template <class Io> void rows(const Io& io, const Work<Io>& w, const Call& c) {
//     Rows<Io> out{io, row};                     // row holds the last row written
//     out.next(io.at(a) - io.at(b));             // next row
//     const qr_int h = out.skip();               // a row left for a later block
//     property_call(io, w, opt, code, n, ids, comp, t, p, ierr);
//   }
//
// The property call, the mixture averages (startup/mixture_io.h) and the sub-blocks of the flash
// with entrainment (flashent/entry.h) go through the policy too: each is called once.
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "qrorb/export.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"
#include "units/conversion.h"

namespace qrorb::streams {

using io::kLiquid;
using io::kVapour;
using io::kWater;
using io::Rows;
using io::value_of;
using io::Work;
using twin::Active;
using twin::ActiveOut;

// The property call of a stream model at the composition, temperature and pressure positions
// given (the same composition for both records), into the liquid and vapour slots of its work
// space; errors counted in ierr.
template <class Io>
void property_call(const Io& io, const Work<Io>& w, const qr_int* opt, qr_int code, qr_int n, const qr_int* ids,
                   qr_int comp, qr_int t, qr_int p, qr_int& ierr) {
  qrorb::thermo::property_call(io, opt, code, n, ids, comp, comp, t, p, w.rec[kLiquid], w.rec[kVapour],
                               w.phi[kLiquid], w.phi[kVapour], w.kval, w.dslot, ierr);
}

// The property work space of the residual routines of the mixer, the splitter and the stream
// specification, from their arguments THRES_L .. CHEMWORK (QRORB_STREAM_WORK_ARGS names them as
// the entry points do), and of their twins, with the derivative arrays and leading dimensions.
inline Work<io::Plain> plain_work(double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
                                  double* phi_w, double* kval, double* dxprop, double* chemwork) {
  return {{thres_l, thres_v, thres_w}, {phi_l, phi_v, phi_w}, kval, chemwork, dxprop};
}
inline Work<io::Twin> twin_work(double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v,
                                double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                                const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                                double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
                                double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                                const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
                                const qr_int* ldg_chemwork) {
  return {{{thres_l, g_thres_l, *ldg_thres_l},
           {thres_v, g_thres_v, *ldg_thres_v},
           {thres_w, g_thres_w, *ldg_thres_w}},
          {{phi_l, g_phi_l, *ldg_phi_l}, {phi_v, g_phi_v, *ldg_phi_v}, {phi_w, g_phi_w, *ldg_phi_w}},
          {kval, g_kval, *ldg_kval},
          {chemwork, g_chemwork, *ldg_chemwork},
          dxprop};
}

#define QRORB_STREAM_WORK_ARGS thres_l, thres_v, thres_w, phi_l, phi_v, phi_w, kval, dxprop, chemwork
#define QRORB_STREAM_TWIN_WORK_ARGS                                                                                  \
  thres_l, g_thres_l, ldg_thres_l, thres_v, g_thres_v, ldg_thres_v, thres_w, g_thres_w, ldg_thres_w, phi_l, g_phi_l, \
      ldg_phi_l, phi_v, g_phi_v, ldg_phi_v, phi_w, g_phi_w, ldg_phi_w, kval, g_kval, ldg_kval, dxprop, chemwork,     \
      g_chemwork, ldg_chemwork

// A value converted between two unit numbers (0 when the conversion fails, with its box and one
// error counted in ierr).
template <class T>
T convert(qr_int from, qr_int to, const T& v, qr_int& ierr) {
  T out(0.0);
  units::convert(from, to, v, out, ierr);
  return out;
}

}  // namespace qrorb::streams
