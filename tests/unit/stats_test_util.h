// Small file helpers for the statistics tests: a private temporary directory
// that is removed with everything in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "common/temp_dir.h"

namespace statstest {

class TempDir : public testutil::TempDir {
  public:
    // Writes the content compressed with "gzip" or "bzip2" under the given name.
    // The compressor only ever sees fixed names; the target name may hold any
    // character.
    std::string WriteCompressed(const std::string& name, const std::string& content,
                                const char* compressor) const {
        Write("plain.tmp", content);
        const std::string packed = File("packed.tmp");
        const std::string cmd =
            std::string(compressor) + " -c " + File("plain.tmp") + " > " + packed;
        if (std::system(cmd.c_str()) != 0)
            return {};
        std::remove(File("plain.tmp").c_str());
        const std::string target = File(name);
        if (std::rename(packed.c_str(), target.c_str()) != 0)
            return {};
        return target;
    }
};

inline bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace statstest
