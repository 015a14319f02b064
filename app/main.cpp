/*
 * Parses the arguments first, so a bad command line exits with 2 and a help request with 0 before
 * runApp() is reached.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = lawh::parseCommandLine(args, error);
  if (!options) {
    std::cerr << "lawh: " << error << "\n" << lawh::usage() << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << lawh::help() << "\n";
    return 0;
  }
  return lawh::runApp(*options);
}
