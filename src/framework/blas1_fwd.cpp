#include "framework/blas1_fwd.h"

#include <cmath>
#include <vector>

namespace qrorb::blas {
namespace {

using ad::Fwd;

// Value copies handed to the system BLAS.
std::vector<double>& scratch_x() {
  static std::vector<double> v;
  return v;
}
std::vector<double>& scratch_y() {
  static std::vector<double> v;
  return v;
}

double* values_of(std::vector<double>& buf, std::int64_t n, const Fwd* x) {
  const int m = count(n);
  if (buf.size() < static_cast<std::size_t>(m)) buf.resize(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) buf[static_cast<std::size_t>(i)] = x[i].v;
  return buf.data();
}

void store_values(std::int64_t n, const double* v, Fwd* x) {
  const int m = count(n);
  for (int i = 0; i < m; ++i) x[i].v = v[i];
}

}  // namespace

double value_nrm2(std::int64_t n, const Fwd* x) { return nrm2(n, values_of(scratch_x(), n, x)); }

Fwd nrm2(std::int64_t n, const Fwd* x) {
  const int m = count(n);
  Fwd r(value_nrm2(n, x));
  if (r.v == 0.0) return r;  // the norm is not differentiable at 0; its derivative is taken as 0
  const int w = ad::width();
  for (int k = 0; k < w; ++k) {
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += x[i].v * x[i].d[k];
    r.d[k] = s / r.v;
  }
  return r;
}

Fwd dot(std::int64_t n, const Fwd* x, const Fwd* y) {
  const int m = count(n);
  const double* xv = values_of(scratch_x(), n, x);
  const double* yv = values_of(scratch_y(), n, y);
  Fwd r(dot(n, xv, yv));
  const int w = ad::width();
  for (int k = 0; k < w; ++k) {
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += x[i].d[k] * y[i].v + x[i].v * y[i].d[k];
    r.d[k] = s;
  }
  return r;
}

void scal(std::int64_t n, const Fwd& a_in, Fwd* x) {
  const Fwd a(a_in);  // a may be an element of x
  const int m = count(n);
  double* xv = values_of(scratch_x(), n, x);
  scal(n, a.v, xv);
  const int w = ad::width();
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < w; ++k) x[i].d[k] = a.v * x[i].d[k] + a.d[k] * x[i].v;
  store_values(n, xv, x);
}

void axpy(std::int64_t n, const Fwd& a_in, const Fwd* x, Fwd* y) {
  const Fwd a(a_in);
  const int m = count(n);
  const double* xv = values_of(scratch_x(), n, x);
  double* yv = values_of(scratch_y(), n, y);
  axpy(n, a.v, xv, yv);
  const int w = ad::width();
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < w; ++k) y[i].d[k] += a.d[k] * x[i].v + a.v * x[i].d[k];
  store_values(n, yv, y);
}

void swap(std::int64_t n, Fwd* x, Fwd* y) {
  const int m = count(n);
  for (int i = 0; i < m; ++i) {
    const Fwd t(x[i]);
    x[i] = y[i];
    y[i] = t;
  }
}

void rot(std::int64_t n, Fwd* x, Fwd* y, const Fwd& c_in, const Fwd& s_in) {
  const Fwd c(c_in), s(s_in);
  const int m = count(n);
  double* xv = values_of(scratch_x(), n, x);
  double* yv = values_of(scratch_y(), n, y);
  rot(n, xv, yv, c.v, s.v);
  const int w = ad::width();
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < w; ++k) {
      const double dx = c.d[k] * x[i].v + c.v * x[i].d[k] + s.d[k] * y[i].v + s.v * y[i].d[k];
      const double dy = c.d[k] * y[i].v + c.v * y[i].d[k] - s.d[k] * x[i].v - s.v * x[i].d[k];
      x[i].d[k] = dx;
      y[i].d[k] = dy;
    }
  }
  store_values(n, xv, x);
  store_values(n, yv, y);
}

// r = +-sqrt(a^2 + b^2), c = a/r, s = b/r, so dr = c da + s db, dc = (da - c dr)/r and
// ds = (db - s dr)/r. The reconstruction value z is s when |a| > |b|, else 1/c (1 when c = 0).
void rotg(Fwd& a, Fwd& b, Fwd& c, Fwd& s) {
  const bool a_dominates = std::fabs(a.v) > std::fabs(b.v);
  double r = a.v, z = b.v, cv = 0.0, sv = 0.0;
  rotg(r, z, cv, sv);
  const int w = ad::width();
  for (int k = 0; k < w; ++k) {
    const double da = a.d[k], db = b.d[k];
    double dr = 0.0, dc = 0.0, ds = 0.0;
    if (r != 0.0) {
      dr = cv * da + sv * db;
      dc = (da - cv * dr) / r;
      ds = (db - sv * dr) / r;
    } else {
      dr = da;  // a = b = 0: the identity rotation, r follows a
    }
    double dz = 0.0;
    if (a_dominates)
      dz = ds;
    else if (cv != 0.0)
      dz = -dc / (cv * cv);
    a.d[k] = dr;
    b.d[k] = dz;
    c.d[k] = dc;
    s.d[k] = ds;
  }
  a.v = r;
  b.v = z;
  c.v = cv;
  s.v = sv;
}

}  // namespace qrorb::blas
