// Starting a test's helper program and collecting what it prints (no shell involved).
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the program could not run or did not exit normally
    std::string output; // standard output
};

// Standard error goes to the test's own unless errorFile names a file to write it to.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& errorFile = {});
