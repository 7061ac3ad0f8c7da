#pragma once
// For readers that take a file: the fuzzer's input written to one file of this process.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace orrin::fuzz {

class InputFile {
public:
    InputFile()
        : path_(std::filesystem::temp_directory_path() / ("orrin-fuzz-" + std::to_string(getpid()) + ".json")) {}
    ~InputFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    const std::filesystem::path& write(const std::uint8_t* data, std::size_t size) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }

private:
    std::filesystem::path path_;
};

inline InputFile& inputFile() {
    static InputFile file;
    return file;
}

}  // namespace orrin::fuzz
