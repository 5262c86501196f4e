// A stand-in for another program: a shell script written into a test's folder and made executable.
#pragma once

#include <string>

#include "support/TempFolder.h"

namespace tarn::test {

// Writes "#!/bin/sh", then the body, as the file `name` of the folder; returns its path.
std::string WriteStandInProgram(const TempFolder& folder, const std::string& name, const std::string& body);

} // namespace tarn::test
