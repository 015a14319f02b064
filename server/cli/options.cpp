/*
 * Turns a command's words into a map of option values and answers lookups from it, throwing
 * UsageError on a mistake. The constructor settles names, missing values and repeats; ranges and
 * required options are checked only at lookup, so a bad number goes unnoticed until number() is
 * asked for it.
 */
#include "server/cli/options.h"

#include <charconv>

namespace lawh::server {

Options::Options(const std::vector<std::string>& args, const std::set<std::string>& known) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help_ = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) throw UsageError("unexpected argument \"" + arg + "\"");
    std::string name = arg.substr(2);
    if (!known.count(name)) throw UsageError("unknown option --" + name);
    if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value");
    if (values_.count(name)) throw UsageError("--" + name + " is given twice");
    // The next word is the value whatever it looks like: "--db --help" stores "--help" under db
    // and leaves help_ false.
    values_[name] = args[++i];
  }
}

std::string Options::get(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

std::string Options::required(const std::string& name) const {
  auto it = values_.find(name);
  // An empty value counts as missing here, whereas get() returns it as given.
  if (it == values_.end() || it->second.empty()) throw UsageError("--" + name + " is required");
  return it->second;
}

long long Options::number(const std::string& name, long long fallback, long long low, long long high) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  long long value = 0;
  const std::string& text = it->second;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits with an optional minus: "12x" stops at the x and is refused, and
  // an overflowing number sets ec.
  if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  return value;
}

}  // namespace lawh::server
