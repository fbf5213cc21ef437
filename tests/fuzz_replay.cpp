// Runs a fuzz target's entry point once over each file of its corpus, outside libFuzzer: in
// the builds that have no libFuzzer (gcc, MinGW under Wine) every kept input, findings
// included, still runs as a regression test. Arguments are files or folders of files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        std::fprintf(stderr, "fuzz replay: %s: cannot open\n", path.string().c_str());
        return false;
    }
    // Exactly the input's size, so that a read past its end is a read past a heap block.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!bytes.empty() &&
        !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        std::fprintf(stderr, "fuzz replay: %s: read error\n", path.string().c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
                if (entry.is_regular_file()) {
                    ok = RunFile(entry.path()) && ok;
                    ++runs;
                }
            }
        } else {
            ok = RunFile(path) && ok;
            ++runs;
        }
        if (error) {
            std::fprintf(stderr, "fuzz replay: %s: %s\n", argv[i], error.message().c_str());
            ok = false;
        }
    }
    if (runs == 0) {
        std::fprintf(stderr, "fuzz replay: no inputs\n");
        return 1;
    }
    std::printf("fuzz replay: %d inputs\n", runs);
    return ok ? 0 : 1;
}
