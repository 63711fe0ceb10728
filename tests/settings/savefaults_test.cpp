// SPDX-License-Identifier: GPL-3.0-or-later
// A save that meets a failing call, a short read or write, or a kill at any of its file
// calls: the file keeps its old bytes or gets the new text, never a mix of them, and the
// caller learns of every save that did not happen. Then a real full file system, and the
// file's identity through a save.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/settings/settings.h"
#include "faultyfiles.h"
#include "scratchdir.h"

namespace tarvenix {
namespace {

using testing::FaultyFiles;
using testing::ScratchDirTest;
using Call = FaultyFiles::Call;
using Fault = FaultyFiles::Fault;

const char* callName(Call call) {
    switch (call) {
        case Call::open:
            return "open";
        case Call::lock:
            return "lock";
        case Call::size:
            return "size";
        case Call::read:
            return "read";
        case Call::reserve:
            return "reserve";
        case Call::write:
            return "write";
        case Call::truncate:
            return "truncate";
        case Call::flush:
            return "flush";
        case Call::close:
            return "close";
    }
    return "?";
}

// The text, then nothing but line ends: it loads exactly as the text alone.
bool isTextThenLineEnds(const std::string& bytes, const std::string& text) {
    return bytes.size() >= text.size() && bytes.compare(0, text.size(), text) == 0 &&
           std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(text.size()), bytes.end(),
                       [](char c) { return c == '\r' || c == '\n'; });
}

class SaveFaultTest : public ScratchDirTest {
  protected:
    // The file that the first start leaves in the working directory, removed again.
    static std::string firstStartBytes() {
        SettingsDocument doc;
        ParameterSet params;
        loadSettings(doc, params);
        doc.close();
        std::string bytes = testing::readBytes("Tarvenix.ini");
        std::filesystem::remove("Tarvenix.ini");
        return bytes;
    }
};

// Every fault at every call of a save, in four saves: a longer text, a shorter one, a
// longer one on a file system that cannot reserve space, and the defaults that shutdown
// writes into a file created at start-up.
TEST_F(SaveFaultTest, EveryFaultAtEveryCallLeavesTheOldOrTheNewText) {
    const std::string firstStart = firstStartBytes();
    ParameterSet longer = defaultParameterSet();  // "Winkel = 6.5" gets 51 digits
    longer.Winkel = 6.53;
    ParameterSet shorter = defaultParameterSet();  // the default CW of 52 digits becomes "2.5"
    shorter.CW = 2.5;

    FaultyFiles files;
    struct Scenario {
        const char* name;
        std::string oldBytes;
        bool grows;
        bool withoutReserve;
        std::function<void(SettingsDocument&)> prepare;
        std::function<FileError(SettingsDocument&)> act;
    };
    const auto existingFile = [&](SettingsDocument&) { setFileBytes(firstStart); };
    const auto saving = [](const ParameterSet& params) {
        return [params](SettingsDocument& doc) { return saveSettings(doc, params); };
    };
    const auto createdAtStartUp = [&](SettingsDocument& doc) {
        std::filesystem::remove(file());
        ParameterSet loaded;
        loadSettings(doc, loaded);
    };
    const auto shutdown = [](SettingsDocument& doc) { return doc.close(); };
    const Scenario scenarios[] = {
        {"longer text", firstStart, true, false, existingFile, saving(longer)},
        {"shorter text", firstStart, false, false, existingFile, saving(shorter)},
        {"longer text, no reservation", firstStart, true, true, existingFile, saving(longer)},
        {"defaults at shutdown", "", true, false, createdAtStartUp, shutdown},
    };

    const struct {
        const char* name;
        Fault fault;
    } faults[] = {
        {"fails", Fault::fail},
        {"falls short", Fault::fallShort},
        {"falls short, then the next call fails", Fault::fallShortThenFail},
        {"is the last before a kill", Fault::stopAfter},
    };

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        files.withoutReserve(scenario.withoutReserve);
        std::vector<Call> calls;
        std::string newBytes;
        {
            SettingsDocument doc(files);
            files.restart();
            scenario.prepare(doc);
            ASSERT_EQ(fileBytes(), scenario.oldBytes);
            files.restart();
            ASSERT_EQ(scenario.act(doc), FileError::none);
            calls = files.calls();
            // The text is on the device before the handle, and with it the lock, is given up.
            ASSERT_GE(calls.size(), 2u);
            EXPECT_EQ(calls[calls.size() - 2], Call::flush);
            EXPECT_EQ(calls.back(), Call::close);
            newBytes = fileBytes();
            ASSERT_EQ(newBytes.size() > scenario.oldBytes.size(), scenario.grows);
        }
        for (const auto& row : faults) {
            for (std::size_t at = 0; at < calls.size(); ++at) {
                const Call call = calls[at];
                const bool moves = call == Call::read || call == Call::write;
                if ((row.fault == Fault::fallShort || row.fault == Fault::fallShortThenFail) &&
                    !moves) {
                    continue;
                }
                SCOPED_TRACE(::testing::Message()
                             << callName(call) << " (call " << at << ") " << row.name);
                SettingsDocument doc(files);
                files.restart();
                scenario.prepare(doc);
                files.inject(at, row.fault);
                const FileError result = scenario.act(doc);
                const std::string bytes = fileBytes();
                EXPECT_FALSE(doc.isOpen());
                switch (row.fault) {
                    case Fault::fail:
                    case Fault::fallShortThenFail:
                        // Once flushed, the new text is safe whatever close says.
                        if (call == Call::close) {
                            EXPECT_EQ(result, FileError::none);
                            EXPECT_EQ(bytes, newBytes);
                        } else {
                            EXPECT_EQ(result, FileError::other);
                            EXPECT_EQ(bytes, scenario.oldBytes);
                        }
                        break;
                    case Fault::fallShort:
                        EXPECT_EQ(result, FileError::none);
                        EXPECT_EQ(bytes, newBytes);
                        break;
                    case Fault::stopAfter:
                        EXPECT_TRUE(isTextThenLineEnds(bytes, scenario.oldBytes) ||
                                    isTextThenLineEnds(bytes, newBytes))
                            << bytes;
                        break;
                }
                // No descriptor and no lock is left behind.
                SettingsDocument probe;
                ASSERT_TRUE(probe.open("Tarvenix.ini"));
                EXPECT_FALSE(probe.readOnly());
            }
        }
    }
}

#ifdef __linux__
// Small and read-only file systems come from mounting a tmpfs, which Linux alone offers.

// Mounted over a folder for as long as it lives; unmounted lazily, so that a test that
// still stands in it cannot keep it.
class SmallFileSystem {
  public:
    SmallFileSystem(const std::filesystem::path& where, const char* options,
                    unsigned long flags = 0)
        : where_(where) {
        std::filesystem::create_directory(where_);
        if (::mount("tarvenix-test", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags,
                    options) == 0) {
            mounted_ = true;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path where_;
    bool mounted_ = false;
    std::string error_;
};

// Writes until the file system is full.
void fillUp(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

// A file of 4,090 bytes on a full file system whose new text needs a second page: the
// save is refused before a byte changes, a shorter text still fits, and once there is room
// again the longer one is saved.
TEST_F(SaveFaultTest, FullFileSystemKeepsTheOldBytesAndSaysSo) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    SmallFileSystem disk(dir_ / "disk", "size=64k");
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
    }
    std::filesystem::current_path(dir_ / "disk");

    std::string old = firstStartBytes();
    const std::string comment = "; " + std::string(70, '-') + "\r\n";
    while (old.size() + comment.size() <= 4090 - 8) {
        old += comment;
    }
    old += "; " + std::string(4090 - 4 - old.size(), '+') + "\r\n";
    ASSERT_EQ(old.size(), 4090u);
    const std::filesystem::path ini = "Tarvenix.ini";
    testing::writeBytes(ini, old);
    fillUp("filler");

    FaultyFiles files;
    SettingsDocument doc(files);
    ParameterSet params;
    loadSettings(doc, params);
    doc.close();
    params.Winkel = 6.53;
    files.restart();
    EXPECT_EQ(saveSettings(doc, params), FileError::noSpace);
    EXPECT_EQ(testing::readBytes(ini), old);
    // Not a byte changes on the way either: a kill after any call leaves the old text.
    const std::size_t calls = files.calls().size();
    for (std::size_t at = 0; at < calls; ++at) {
        files.inject(at, Fault::stopAfter);
        saveSettings(doc, params);
        EXPECT_TRUE(isTextThenLineEnds(testing::readBytes(ini), old)) << "kill after call " << at;
        testing::writeBytes(ini, old);
    }
    files.restart();

    ParameterSet shorter = params;
    shorter.Winkel = 6.5;
    shorter.CW = 2.5;
    EXPECT_EQ(saveSettings(doc, shorter), FileError::none);
    ParameterSet loaded;
    loadSettings(doc, loaded);
    doc.close();
    EXPECT_EQ(loaded.CW, 2.5);

    std::filesystem::remove("filler");
    EXPECT_EQ(saveSettings(doc, params), FileError::none);
    loadSettings(doc, loaded);
    doc.close();
    EXPECT_EQ(loaded.Winkel, 6.53);
    EXPECT_GT(std::filesystem::file_size(ini), 4096u);
    std::filesystem::current_path(dir_);
}

// A folder that even root cannot write in: start-up makes do with the defaults, and
// "Speichern" tells why the file is not there to be written.
TEST_F(SaveFaultTest, FolderWithoutWriteAccessIsToldAsMissingPermission) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a read-only tmpfs needs root";
    }
    SmallFileSystem folder(dir_ / "read-only", "size=64k", MS_RDONLY);
    if (!folder.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << folder.error();
    }
    std::filesystem::current_path(dir_ / "read-only");
    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(saveSettings(doc, params), FileError::noPermission);
    EXPECT_EQ(saveSettings(doc, params), FileError::noPermission);  // and on every try
    std::filesystem::current_path(dir_);
}

#endif  // __linux__

// What makes a file the same file, whatever its name: rewriting it in place keeps all of it.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;  // the inode, or Windows' file index
    std::uint64_t links = 0;
    std::uint64_t mode = 0;  // permission bits, or Windows' attributes
    std::uint64_t owner = 0;
    std::uint64_t group = 0;

    bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::filesystem::path& path, FileIdentity& identity) {
#ifdef _WIN32
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    identity.links = info.nNumberOfLinks;
    identity.mode = info.dwFileAttributes & ~DWORD{FILE_ATTRIBUTE_ARCHIVE};
    return known;
#else
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    identity.volume = info.st_dev;
    identity.index = info.st_ino;
    identity.links = info.st_nlink;
    identity.mode = info.st_mode;
    identity.owner = info.st_uid;
    identity.group = info.st_gid;
    return true;
#endif
}

// Rewritten in place: the file keeps its inode (file index), its links, its mode and its
// owner, and a symbolic link is written through. Wine has no symbolic links, so there the
// file is saved by its own name.
TEST_F(SaveFaultTest, SaveKeepsTheFilesIdentity) {
    setFileBytes(firstStartBytes());
#ifdef _WIN32
    const std::filesystem::path real = file();
#else
    const std::filesystem::path real = "real.ini";
    std::filesystem::rename(file(), real);
    std::filesystem::create_symlink(real, file());
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(real.c_str(), 4321, 8765), 0);
    }
#endif
    std::filesystem::create_hard_link(real, "second name.ini");
    FileIdentity before;
    ASSERT_TRUE(identify(real, before));
    EXPECT_EQ(before.links, 2u);

    SettingsDocument doc;
    ParameterSet params;
    loadSettings(doc, params);
    params.Winkel = 6.53;
    ASSERT_EQ(saveSettings(doc, params), FileError::none);

#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
#endif
    FileIdentity after;
    ASSERT_TRUE(identify(real, after));
    EXPECT_EQ(after, before);
    const std::string saved = testing::readBytes("second name.ini");
    EXPECT_NE(saved.find("\r\nWinkel = 6.53000000"), std::string::npos) << saved;
    EXPECT_EQ(testing::readBytes(real), saved);
}

}  // namespace
}  // namespace tarvenix
