/*
 * Writes a shell script and sets mode 0755, because the kernel runs a script by its path only with
 * an execute bit.
 */
#include "support/StandInProgram.h"

#include <sys/stat.h>

namespace tarn::test {

std::string WriteStandInProgram(const TempFolder& folder, const std::string& name, const std::string& body) {
    const std::string path = folder.Write(name, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

} // namespace tarn::test
