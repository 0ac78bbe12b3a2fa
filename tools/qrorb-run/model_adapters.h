// The models qrorb-run can run, each behind a small adapter: a configured instance answers its
// sizes (NMZ), the label of each variable (IDX), its residuals (RES), its Jacobian on a pattern
// (JAC) and its report (RPT), and tells where each of its streams sits so that the host can fill
// them. model_adapters() is the table of adapters by model type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qrorb::run {

using Int = std::int64_t;

struct Sizes {
  Int nvar = 0, neq = 0, nnz = 0;
};

// Where a stream's variables sit (1-based positions in the instance's variables; 0: absent).
struct StreamSlots {
  Int flow = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0;
  std::vector<Int> ids;  // component index of each fraction, in order
};

// The host's sparse pattern, row by row, and the direction of each variable.
struct Pattern {
  std::vector<Int> row_starts;  // NEQ + 1 entries from 1
  std::vector<Int> columns;     // variable of each entry (JOFF = 0)
  std::vector<Int> dir_map;     // direction of each variable
  Int ndir = 0;
};

class ModelInstance {
 public:
  virtual ~ModelInstance() = default;
  virtual Sizes sizes() const = 0;
  // One label per variable, in position order.
  virtual std::vector<std::string> labels() const = 0;
  // RES: fills f (NEQ values); returns the errors counted.
  virtual Int residuals(const std::vector<double>& x, std::vector<double>& f) = 0;
  // JAC on a pattern: fills f and the values in pattern order; returns the errors counted.
  virtual Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                       const Pattern& pattern) = 0;
  // RPT on the unit; returns the errors counted.
  virtual Int report(const std::vector<double>& x, Int unit) = 0;
  // The slots of inlet j (1-based) and of the outlet (j = 0); false when there is no such stream.
  virtual bool stream(Int j, StreamSlots& slots) const = 0;
  // The thermodynamic options and outlet phase code the host's property calls use for streams.
  virtual std::vector<Int>& thermo_options() = 0;
  // Values the configuration gave for the instance's variables, set into the fresh state.
  virtual void start(std::vector<double>& x) { (void)x; }
};

struct ModelAdapter {
  std::string type;  // the model type a case names, e.g. "MIXER"
  // Reads the instance's configuration from the folder; the errors counted come back in errors.
  std::function<std::unique_ptr<ModelInstance>(const std::string& name, const std::string& folder, Int& errors)>
      make;
};

const std::vector<ModelAdapter>& model_adapters();

}  // namespace qrorb::run
