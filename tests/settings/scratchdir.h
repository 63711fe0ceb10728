// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary working directory for one test: the settings file is always opened
// by its bare name, so the tests chdir into it and restore the old directory afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/uniquedirectory.h"

namespace tarvenix::testing {

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ScratchDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ = makeUniqueDirectory("tarvenix-");
        ASSERT_FALSE(dir_.empty());
        std::filesystem::current_path(dir_);
    }

    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path file() const { return dir_ / "Tarvenix.ini"; }
    std::string fileBytes() const { return readBytes(file()); }
    void setFileBytes(const std::string& bytes) const { writeBytes(file(), bytes); }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace tarvenix::testing
