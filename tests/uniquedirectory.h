// SPDX-License-Identifier: GPL-3.0-or-later
// A new, empty directory of a test's own under the system's temporary directory, made the
// same way on every system (mkdtemp is POSIX only).
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace tarvenix::testing {

// The new directory, or an empty path when none could be made.
inline std::filesystem::path makeUniqueDirectory(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::random_device seed;
    std::mt19937_64 random((std::uint64_t{seed()} << 32) | seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path dir = base / (prefix + std::to_string(random()));
        // False without an error: the name is taken, so try another.
        if (std::filesystem::create_directory(dir, error)) {
            return dir;
        }
        if (error) {
            return {};
        }
    }
    return {};
}

}  // namespace tarvenix::testing
