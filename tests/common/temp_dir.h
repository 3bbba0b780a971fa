// A private temporary directory for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testutil {

class TempDir {
  public:
    TempDir() {
        // mkdtemp overwrites the Xs in the array itself, so pattern then holds the created path;
        // on failure path_ stays empty.
        char pattern[] = "/tmp/vlkmon-test-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ignored;
        // An empty path is skipped, so a failed creation removes nothing; errors go into the
        // ignored code, so the destructor does not throw.
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string p = File(name);
        // The temporary stream closes at the end of the statement, so the file is complete once
        // its path is returned; write errors are not reported.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

  private:
    std::string path_;
};

}  // namespace testutil
