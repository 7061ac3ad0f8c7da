#pragma once
// Test fixture: a small tmpfs of its own at a path (we may be root in CI), to make a
// disk full or read-only for real. Tests skip, saying why, where mounting is not allowed.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace orrin::test {

class TmpfsMount {
public:
    TmpfsMount(const std::filesystem::path& path, const std::string& options) : path_(path) {
        std::filesystem::create_directories(path);
        mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~TmpfsMount() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    bool setReadOnly(bool readOnly) const {
        return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    // Fills the disk with one file, `filler` in the mount, until not a block more fits.
    void fill() const {
        std::ofstream filler(filler_(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void unfill() const { std::filesystem::remove(filler_()); }

private:
    std::filesystem::path filler_() const { return path_ / "filler"; }

    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace orrin::test
