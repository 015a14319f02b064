// Command-line options of the form "--name value" (and bare "--help"), checked against the names a
// command knows.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lawh::server {

// A usage mistake: the message is printed with a pointer to --help, and the exit status is 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Options {
 public:
  // Throws UsageError for an unknown option, a missing value, a repeated option or a stray word.
  Options(const std::vector<std::string>& args, const std::set<std::string>& known);

  bool help() const { return help_; }
  bool has(const std::string& name) const { return values_.count(name) > 0; }
  std::string get(const std::string& name, const std::string& fallback = "") const;
  std::string required(const std::string& name) const;
  // A whole number in [low, high]; throws UsageError otherwise.
  long long number(const std::string& name, long long fallback, long long low, long long high) const;

 private:
  std::map<std::string, std::string> values_;
  bool help_ = false;
};

}  // namespace lawh::server
