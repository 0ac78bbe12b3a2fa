// The option words of a model instance: what a host gives a model that takes its options as
// arguments instead of (or beside) a configuration file. A word has a name and a value; a value
// is one item, a list of items, or a table of rows of items:
//
//   PHASE=0                 one item
//   CODES=9,10              a list
//   CURVE=0,100;50,90       a table of two rows
//
// Names compare upper-cased. Every reader of option words (qrorb-run's statements, the harness
// tables, benchmarks, fuzz harnesses) parses them here, and an instance reads them through the
// typed accessors, which say exactly what is wrong with a value. A word the instance never read
// is an error the host reports (unused()), so a misspelt name is never silently ignored.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrorb::kit {

using Int = std::int64_t;

// A value that is not what its word needs; the message names the word.
struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Options {
 public:
  using Row = std::vector<std::string>;

  Options() = default;
  // Parses "NAME=value" words; throws OptionError for a word without "=", an empty name or a
  // name given twice.
  static Options parse(const std::vector<std::string>& words);

  // Sets a word from its value text ("1,2;3,4"), replacing an earlier value.
  Options& set(const std::string& name, const std::string& value);
  Options& set(const std::string& name, double value);
  Options& set(const std::string& name, Int value);
  Options& set(const std::string& name, int value) { return set(name, static_cast<Int>(value)); }
  Options& set(const std::string& name, const std::vector<double>& values);
  Options& set(const std::string& name, const std::vector<Int>& values);
  // The other set's words, replacing words of the same name here.
  Options& merge(const Options& other);
  Options& set_table(const std::string& name, const std::vector<std::vector<double>>& rows);

  bool has(const std::string& name) const;
  // The value as a table (one row for a single item or a list); throws when absent.
  const std::vector<Row>& rows(const std::string& name) const;

  // Typed accessors; the forms with a default return it when the word is absent.
  std::string text(const std::string& name) const;
  std::string text(const std::string& name, const std::string& fallback) const;
  double real(const std::string& name) const;
  double real(const std::string& name, double fallback) const;
  Int integer(const std::string& name) const;
  Int integer(const std::string& name, Int fallback) const;
  // A yes/no word: YES, NO, 1, 0, TRUE, FALSE (any case).
  bool flag(const std::string& name, bool fallback) const;
  std::vector<double> reals(const std::string& name) const;
  std::vector<Int> integers(const std::string& name) const;
  std::vector<std::string> texts(const std::string& name) const;
  std::vector<std::vector<double>> table(const std::string& name) const;
  // A table whose items stand for integers (counts, codes, component numbers): each item a
  // whole number within range (whole_number), else OptionError.
  std::vector<std::vector<Int>> integer_table(const std::string& name) const;

  // The names given, in order of name.
  std::vector<std::string> names() const;
  // The names no accessor has read; an instance is built wrong when this is not empty.
  std::vector<std::string> unused() const;
  // The names an instance has looked for (given or not), in order of name: the words it takes
  // in the configuration it was built for, named when a word is refused.
  std::vector<std::string> asked() const;
  // The words again, "NAME=value" each (for labels of configurations and error messages).
  std::vector<std::string> words() const;

 private:
  // Copies of a set of options share what has been read of them.
  struct Value {
    std::vector<Row> rows;
    std::shared_ptr<bool> used = std::make_shared<bool>(false);
  };
  const Value& find(const std::string& name) const;
  const Row& single_row(const std::string& name) const;
  std::map<std::string, Value> values_;
  std::shared_ptr<std::set<std::string>> asked_ = std::make_shared<std::set<std::string>>();
};

// A real or an integer as a whole word, in range and finite; throws std::runtime_error naming
// the word otherwise. What every reader of host text in the kit and the command-line host uses.
double parse_real(const std::string& word);
Int parse_integer(const std::string& word);

// The one conversion of a real that stands for an integer: a finite whole number of magnitude at
// most 1e15; anything else is an OptionError "option WHAT: V is not a whole number". Every
// option word read as reals that becomes an integer passes through it (integer_table does).
Int whole_number(double v, const std::string& what);

}  // namespace qrorb::kit
