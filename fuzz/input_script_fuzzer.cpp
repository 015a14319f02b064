// The recorded-input reader: any text either parses or says why; what parses writes back to a text that
// parses to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto events = lawh::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!events) return 0;
  const std::string written = lawh::formatInputScript(*events);
  const auto again = lawh::parseInputScript(written, error);
  if (!again || lawh::formatInputScript(*again) != written) std::abort();
  return 0;
}
