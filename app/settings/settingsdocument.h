// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsDocument: a whole settings file of groups, keys and comments held in memory,
// read in one read and written back in one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filelayer.h"

namespace tarvenix {

class SettingsDocument {
  public:
    struct Entry {
        enum class Kind { group, comment, key };
        Kind kind;
        std::string name;   // group name, comment text or key (UTF-8)
        std::string value;  // key entries only
    };

    // Every file call goes through `files`, which must outlive the document.
    explicit SettingsDocument(FileLayer& files = systemFileLayer()) : files_(&files) {}
    ~SettingsDocument();
    SettingsDocument(const SettingsDocument&) = delete;
    SettingsDocument& operator=(const SettingsDocument&) = delete;

    bool open(const std::string& fileName);
    bool create(const std::string& fileName);
    bool selectGroup(std::string_view name);

    std::string readString(std::string_view key, std::string_view fallback) const;
    double readDouble(std::string_view key, double fallback) const;
    float readFloat(std::string_view key, float fallback) const;
    std::int32_t readInteger(std::string_view key, std::int32_t fallback) const;

    void writeString(std::string_view key, std::string_view value);
    void writeDouble(std::string_view key, double value);
    void writeFloat(std::string_view key, float value);
    void writeInteger(std::string_view key, std::int32_t value);
    void addComment(std::string_view text);

    // Writes the file if modified (and not read-only), closes it, empties the document.
    // Returns why modifications did not reach the file: the write's failure, after which
    // the file holds its old bytes again, or the reason the document is read-only.
    FileError close();

    // Why the last open or create gave no document that can be written: the reason it
    // failed or the document is read-only; none otherwise.
    FileError openProblem() const { return openProblem_; }
    // Why the last create failed, kept until a create or open succeeds: a file that could
    // not be created stays missing for that reason.
    FileError createProblem() const { return createProblem_; }

    bool isOpen() const { return handle_ != FileLayer::noHandle; }
    bool readOnly() const { return readOnly_; }
    bool modified() const { return modified_; }
    bool writeMark() const { return writeMark_; }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::size_t groupBegin() const;  // first entry after currentGroup (or 0)
    std::size_t groupEnd() const;    // next group header after groupBegin, or the end
    std::optional<std::size_t> findKey(std::string_view key) const;
    const std::string* findValue(std::string_view key) const;  // null: the read's default
    void insertEntry(std::size_t position, Entry entry);
    void appendPendingGroup();
    FileError readWholeFile(std::string& bytes);
    FileError writeAll(std::uint64_t offset, std::string_view bytes);
    FileError writeBack();
    void restoreOriginal();
    // The closed, empty document: the one state every open and create starts from, since
    // both close first. createProblem_ alone outlives it.
    void reset();
    // No group selected, none pending.
    void clearSelection();

    FileLayer* files_;
    FileLayer::Handle handle_ = FileLayer::noHandle;
    FileError openProblem_ = FileError::none;
    FileError createProblem_ = FileError::none;
    std::string original_;  // the file's bytes when a writable document was opened
    bool readOnly_ = false;
    bool writeMark_ = false;
    bool modified_ = false;
    std::vector<Entry> entries_;
    std::optional<std::size_t> currentGroup_;
    std::optional<std::size_t> insertionPoint_;
    std::optional<std::string> pendingGroup_;
};

}  // namespace tarvenix
