#pragma once

// Builds the engine with the backends the options ask for, registers every scene and runs the loop
// until the app quits or the frame budget is spent. Returns the process exit code.

namespace lawh {

struct AppOptions;
int runApp(const AppOptions& options);

}  // namespace lawh
