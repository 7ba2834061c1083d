#pragma once

#include <string>
#include <vector>

namespace Bench {

// Runs a program with these arguments (no shell) and returns what it printed on stdout; throws
// when it cannot start or does not exit with 0.
std::string RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace Bench
