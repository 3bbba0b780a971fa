// Small file helpers for the statistics tests: a private temporary directory
// that is removed with everything in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statstest {

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/vlkmon-stats-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~TempDir() { RemoveTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string p = File(name);
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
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

  private:
    static void RemoveTree(const std::string& dir) {
        if (dir.empty())
            return;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                const std::string p = dir + "/" + name;
                struct stat st;
                if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    RemoveTree(p);
                else
                    unlink(p.c_str());
            }
            closedir(d);
        }
        rmdir(dir.c_str());
    }
    std::string path_;
};

inline bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace statstest
