// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the settings file: any bytes as "Tarvenix.ini", loaded and saved twice.
// Values that were read must read back the same, and saving what was saved changes nothing.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "app/settings/settings.h"
#include "app/settings/settingsdocument.h"
#include "flight/parameters.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/uniquedirectory.h"

namespace {

using tarvenix::ParameterSet;
using tarvenix::SettingsDocument;

// The settings file is always opened by its bare name, so the target works in a
// directory of its own.
std::filesystem::path& scratchDir() {
    static std::filesystem::path dir;
    return dir;
}

void removeScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir(), ignored);
}

class ScratchWorkingDir {
  public:
    ScratchWorkingDir() {
        std::error_code error;
        previous_ = std::filesystem::current_path(error);
        FUZZ_CHECK(!error);
        std::filesystem::current_path(scratchDir(), error);
        FUZZ_CHECK(!error);
    }
    ~ScratchWorkingDir() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        FUZZ_CHECK(!error);
    }
    ScratchWorkingDir(const ScratchWorkingDir&) = delete;
    ScratchWorkingDir& operator=(const ScratchWorkingDir&) = delete;

  private:
    std::filesystem::path previous_;
};

void writeFile(std::string_view bytes) {
    std::ofstream out(tarvenix::settingsFileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FUZZ_CHECK(out.good());
}

std::string readFile() {
    std::ifstream in(tarvenix::settingsFileName, std::ios::binary);
    FUZZ_CHECK(in.is_open());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One start and one "Speichern": what the program does with the file.
ParameterSet loadAndSave() {
    ParameterSet params{};
    SettingsDocument doc;
    tarvenix::loadSettings(doc, params);
    tarvenix::saveSettings(doc, params);
    FUZZ_CHECK(!doc.isOpen());
    return params;
}

// NaN reads back as NaN, whatever sign or payload the first text gave it.
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDir() = tarvenix::testing::makeUniqueDirectory("tarvenix-fuzz-");
    FUZZ_CHECK(!scratchDir().empty());
    std::atexit(removeScratchDir);
    // A crash artifact without -artifact_prefix lands here, the working directory of
    // the input that crashed.
    std::fprintf(stderr, "fuzz_settings: settings files in %s\n", scratchDir().string().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only for the input: the fuzzer's own relative paths keep their meaning.
    const ScratchWorkingDir scratch;
    writeFile(std::string_view(reinterpret_cast<const char*>(data), size));

    const ParameterSet first = loadAndSave();
    const std::string saved = readFile();
    const ParameterSet second = loadAndSave();
    const std::string savedAgain = readFile();

    // Doubles are written in full and integers in decimal, so they survive exactly.
    FUZZ_CHECK(sameDouble(first.CW, second.CW));
    FUZZ_CHECK(sameDouble(first.RHO, second.RHO));
    FUZZ_CHECK(sameDouble(first.R, second.R));
    FUZZ_CHECK(sameDouble(first.M, second.M));
    FUZZ_CHECK(sameDouble(first.G, second.G));
    FUZZ_CHECK(sameDouble(first.dt, second.dt));
    FUZZ_CHECK(sameDouble(first.Winkel, second.Winkel));
    FUZZ_CHECK(first.Distance == second.Distance);
    FUZZ_CHECK(first.AbstandAugeVisier == second.AbstandAugeVisier);

    // A file that was empty is saved without the byte-order mark; read again it counts
    // as Latin-1 and gains the mark and its empty line. Otherwise a second save keeps
    // every byte.
    constexpr std::string_view mark = "\xEF\xBB\xBF\r\n";
    if (saved.compare(0, mark.size(), mark) == 0) {
        FUZZ_CHECK(savedAgain == saved);
    } else {
        FUZZ_CHECK(size == 0);
        FUZZ_CHECK(savedAgain == std::string(mark) + saved);
    }
    return 0;
}
