// Several instances solved together: each keeps its own variables, and variables shared between
// instances (an outlet feeding the next model's inlet, a drive power that is a motor's output)
// become one unknown of the stacked system. A variable shared with one in another unit is that
// unknown converted into its own unit (kit/unit_conversion.h): the member sees scale x unknown +
// offset, and its Jacobian column is scaled by the same factor, so the stacked Jacobian stays exact.
// The system stacks every member's rows and variables (each shared variable once), takes each
// member's pattern from its own sparsity routine where it has one (probing by differences only as
// the fallback), and evaluates each member's JAC on its own coloured pattern.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/instance.h"
#include "kit/unit_conversion.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::kit {

struct Member {
  std::unique_ptr<Instance> instance;
  std::vector<double> x;
  std::vector<std::string> labels;
  std::vector<std::string> units;  // beside each label (kit/variable_units.h)
  // The member's pattern (entries, 1-based); taken when first needed.
  std::vector<std::pair<Int, Int>> entries;
  bool has_entries = false;
  // A solve has given the member its values (converged or not): they are no longer its start.
  bool solved = false;
  // Whether each variable has a value the case gave (a stream, value or close statement) or the
  // instance's own start gave; the others start at 0 until a host's start rule gives them one
  // (kit/flowsheet_start.h). Hosts mark what they set.
  std::vector<bool> given;
  // Whether each variable's value is the stand-in start of its instance (start_stands_in): a
  // value, though none the case gave.
  std::vector<bool> stand_in;
  const std::string& name() const { return instance->name(); }
  // Position (1-based) of a label; 0 when the member has none such.
  Int position(const std::string& label) const;
};

// What the structure of a member came from, and the errors counted while finding it.
struct StructureInfo {
  bool own = false;  // the model's own sparsity routine
  Int errors = 0;
};

class Flowsheet {
 public:
  // Adds a configured instance at its fresh state (configured values set); returns it.
  Member& add(std::unique_ptr<Instance> instance);
  Member* find(const std::string& name);
  const std::vector<std::unique_ptr<Member>>& members() const { return members_; }
  bool empty() const { return members_.empty(); }
  Member& last() { return *members_.back(); }

  // A variable by "NAME.LABEL" (or a bare label when it names a variable of exactly one member);
  // throws std::runtime_error naming the text when there is none or more than one.
  std::pair<Member*, Int> variable(const std::string& text);
  // Makes b's variable the same unknown as a's (b takes a's value), as it stands. Throws
  // std::runtime_error when they are one variable already or when b's is already shared with another.
  void share(const std::string& a, const std::string& b);
  // Shares every variable of stream sa of a with the like variable of stream sb of b (flow,
  // temperature, pressure, enthalpy, molar volume, the mole fraction of each component); every
  // component of either stream must be in the other. Where the two variables' units differ (their
  // members' units lists) b's is a's converted into b's unit; where they differ and either is no
  // unit the registry converts, or the two do not convert, the connection is refused naming both.
  // Returns the number of variables shared; converted, when given, receives one text per pair
  // shared through a conversion ("A.OUT.T K -> B.IN.T F").
  Int connect(Member& a, const std::string& sa, Member& b, const std::string& sb,
              std::vector<std::string>* converted = nullptr);

  // The members a solve covers: those named, or all when none is named.
  std::vector<Member*> select(const std::vector<std::string>& names);

  // The stacked system of the members and the global state it starts from, with the variables
  // each member holds fixed of its own accord. Variables are named "NAME.LABEL" and rows
  // "NAME row R" by their instance, one member or several. The system's callbacks refer to the flowsheet and
  // the members, which must outlive it.
  struct Stacked {
    host::NewtonSystem system;
    std::vector<double> x;
    std::vector<Member*> members;
    std::vector<std::vector<Int>> global;  // global variable (1-based) of each member's variables
    std::vector<std::vector<Conversion>> conversion;  // each member variable from its global one
    std::vector<Int> row_offset;
    std::vector<StructureInfo> structure;
    // Whether each global variable has a value: given to the member that holds it, or that
    // member solved; or else a stand-in start's value (Member::stand_in).
    std::vector<bool> given;
    std::vector<bool> stand_in;
  };
  Stacked stack(const std::vector<Member*>& members);
  // Copies a global state into the members' own variables, and every shared variable's value
  // into the members that share it.
  void scatter(const Stacked& s, const std::vector<double>& x);

  // The member's structure: its own pattern routine where it has one, else probed by differences.
  const std::vector<std::pair<Int, Int>>& structure(Member& m, StructureInfo& info);

 private:
  std::vector<std::unique_ptr<Member>> members_;
  // Shared variables: (member, position) -> the (member, position) it takes its value from, and
  // how (the identity, or a unit conversion).
  struct Link {
    Member* member = nullptr;
    Int var = 0;
    Conversion conversion;
  };
  std::map<std::pair<const Member*, Int>, Link> shared_;
  // The variable that holds the unknown, and the conversion from it to (m, v).
  Link root(Member* m, Int v) const;
  // share() with the conversion from a's variable to b's.
  void link(const std::pair<Member*, Int>& a, const std::pair<Member*, Int>& b, const std::string& a_text,
            const std::string& b_text, const Conversion& conversion);
};

}  // namespace qrorb::kit
