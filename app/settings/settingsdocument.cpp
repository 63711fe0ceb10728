// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsDocument: parsing, finding, inserting and writing back "Tarvenix.ini"-style
// files, with the lock that keeps a second Tarvenix from overwriting them and a rewrite
// that never leaves them half written.
#include "app/settings/settingsdocument.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/numbertext.h"
#include "platform/wholenumbers.h"

namespace tarvenix {

namespace {

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanksAndTabs(std::string_view text) {
    while (!text.empty() && isBlankOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// One line without its line end; appends at most one entry.
void parseLine(std::string_view line, std::vector<SettingsDocument::Entry>& entries) {
    using Kind = SettingsDocument::Entry::Kind;
    while (!line.empty() && isBlankOrTab(line.front())) {
        line.remove_prefix(1);
    }
    if (line.empty()) {
        return;
    }
    if (line.front() == ';') {
        line.remove_prefix(1);
        if (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        entries.push_back({Kind::comment, std::string(line), {}});
        return;
    }
    if (line.front() == '[') {
        line.remove_prefix(1);
        entries.push_back({Kind::group, std::string(line.substr(0, line.find(']'))), {}});
        return;
    }
    const std::size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && isBlankOrTab(key.back())) {
        key.remove_suffix(1);
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
        value = line.substr(equals + 1);
        while (!value.empty() && isBlankOrTab(value.front())) {
            value.remove_prefix(1);
        }
    }
    entries.push_back({Kind::key, std::string(key), std::string(value)});
}

std::vector<SettingsDocument::Entry> parseText(std::string_view text) {
    std::vector<SettingsDocument::Entry> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t lineEnd = end == std::string_view::npos ? text.size() : end;
        parseLine(text.substr(pos, lineEnd - pos), entries);
        pos = text.find_first_not_of("\r\n", lineEnd);
        if (pos == std::string_view::npos) {
            break;
        }
    }
    return entries;
}

std::string composeText(const std::vector<SettingsDocument::Entry>& entries, bool writeMark) {
    using Kind = SettingsDocument::Entry::Kind;
    std::string text;
    if (writeMark) {
        text += "\xEF\xBB\xBF\r\n";
    }
    for (const auto& entry : entries) {
        switch (entry.kind) {
            case Kind::group:
                text += '[';
                text += entry.name;
                text += ']';
                break;
            case Kind::comment:
                text += "; ";
                text += entry.name;
                break;
            case Kind::key:
                text += entry.name;
                text += " = ";
                text += entry.value;
                break;
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

SettingsDocument::~SettingsDocument() {
    close();
}

bool SettingsDocument::open(const std::string& fileName) {
    close();
    FileLayer::Handle handle = FileLayer::noHandle;
    FileError problem = files_->open(fileName, FileLayer::Access::readWrite, handle);
    // The lock is what keeps a second running Tarvenix from writing over this file;
    // when it is held elsewhere we still load, but never write.
    if (problem == FileError::none) {
        problem = files_->lock(handle);
        if (problem != FileError::none) {
            files_->close(handle);
            handle = FileLayer::noHandle;
        }
    }
    if (handle == FileLayer::noHandle &&
        files_->open(fileName, FileLayer::Access::readOnly, handle) != FileError::none) {
        openProblem_ = problem;
        return false;
    }

    handle_ = handle;
    createProblem_ = FileError::none;
    std::string bytes;
    if (const FileError readProblem = readWholeFile(bytes); readProblem != FileError::none) {
        // The file is there but unreadable: keep it open read-only, and locked when it
        // was, so that nobody creates it anew over the old content.
        if (problem == FileError::none) {
            problem = readProblem;
        }
        bytes.clear();
    }
    readOnly_ = problem != FileError::none;
    openProblem_ = problem;
    // An empty file is written back without the byte-order mark, as close() left it.
    if (!bytes.empty()) {
        writeMark_ = true;
        const bool utf8 = bytes.size() > 2 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
        entries_ =
            utf8 ? parseText(std::string_view(bytes).substr(3)) : parseText(latin1ToUtf8(bytes));
    }
    if (!readOnly_) {
        original_ = std::move(bytes);
    }
    return true;
}

bool SettingsDocument::create(const std::string& fileName) {
    close();
    FileLayer::Handle handle = FileLayer::noHandle;
    FileError problem = files_->open(fileName, FileLayer::Access::createReadWrite, handle);
    if (problem == FileError::none) {
        // The file is cut only once the lock shows no other Tarvenix holds it.
        problem = files_->lock(handle);
        if (problem == FileError::none) {
            problem = files_->truncate(handle, 0);
        }
        if (problem != FileError::none) {
            files_->close(handle);
        }
    }
    openProblem_ = problem;
    createProblem_ = problem;
    if (problem != FileError::none) {
        return false;
    }
    handle_ = handle;
    writeMark_ = true;
    return true;
}

// One read of the whole file; the buffer has a byte to spare, so the end of the file
// shows as a short read followed by a read of 0 bytes, and a file that grew is still
// read whole.
FileError SettingsDocument::readWholeFile(std::string& bytes) {
    std::uint64_t expected = 0;
    if (const FileError problem = files_->size(handle_, expected); problem != FileError::none) {
        return problem;
    }
    bytes.assign(static_cast<std::size_t>(expected) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        std::size_t n = 0;
        const FileError problem =
            files_->read(handle_, got, bytes.data() + got, bytes.size() - got, n);
        if (problem != FileError::none) {
            bytes.clear();
            return problem;
        }
        if (n == 0) {
            bytes.resize(got);
            return FileError::none;
        }
        got += n;
    }
}

bool SettingsDocument::selectGroup(std::string_view name) {
    if (name.empty()) {
        clearSelection();
        return true;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == Entry::Kind::group &&
            equalsIgnoringAsciiCase(entries_[i].name, name)) {
            currentGroup_ = i;
            insertionPoint_ = i;
            pendingGroup_.reset();
            return true;
        }
    }
    pendingGroup_ = std::string(name);
    return false;
}

std::size_t SettingsDocument::groupBegin() const {
    return currentGroup_ ? *currentGroup_ + 1 : 0;
}

std::size_t SettingsDocument::groupEnd() const {
    std::size_t i = groupBegin();
    while (i < entries_.size() && entries_[i].kind != Entry::Kind::group) {
        ++i;
    }
    return i;
}

std::optional<std::size_t> SettingsDocument::findKey(std::string_view key) const {
    const std::size_t end = groupEnd();
    for (std::size_t i = groupBegin(); i < end; ++i) {
        if (entries_[i].kind == Entry::Kind::key &&
            equalsIgnoringAsciiCase(entries_[i].name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

const std::string* SettingsDocument::findValue(std::string_view key) const {
    if (!isOpen() || pendingGroup_) {
        return nullptr;
    }
    const auto index = findKey(key);
    return index ? &entries_[*index].value : nullptr;
}

std::string SettingsDocument::readString(std::string_view key, std::string_view fallback) const {
    const std::string* value = findValue(key);
    return std::string(value ? trimBlanksAndTabs(*value) : fallback);
}

double SettingsDocument::readDouble(std::string_view key, double fallback) const {
    const std::string* value = findValue(key);
    if (!value) {
        return fallback;
    }
    if (const std::optional<double> special = parseNonFiniteText(*value)) {
        return *special;
    }
    return parseCDouble(*value);
}

float SettingsDocument::readFloat(std::string_view key, float fallback) const {
    if (!findValue(key)) {
        return fallback;
    }
    // IEEE narrowing: values beyond the single range become infinities.
    return static_cast<float>(readDouble(key, 0.0));
}

std::int32_t SettingsDocument::readInteger(std::string_view key, std::int32_t fallback) const {
    const std::string* value = findValue(key);
    if (!value) {
        return fallback;
    }
    // The low 32 bits of the 64-bit value, as every 32-bit store of a parsed integer.
    return low32Bits(parseCInteger(*value));
}

void SettingsDocument::insertEntry(std::size_t position, Entry entry) {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    if (currentGroup_ && *currentGroup_ >= position) {
        ++*currentGroup_;
    }
    if (insertionPoint_ && *insertionPoint_ >= position) {
        ++*insertionPoint_;
    }
}

void SettingsDocument::appendPendingGroup() {
    if (!pendingGroup_) {
        return;
    }
    entries_.push_back({Entry::Kind::group, std::move(*pendingGroup_), {}});
    pendingGroup_.reset();
    currentGroup_ = entries_.size() - 1;
    insertionPoint_ = currentGroup_;
}

void SettingsDocument::writeString(std::string_view key, std::string_view value) {
    if (!isOpen()) {
        return;
    }
    appendPendingGroup();
    std::size_t index = 0;
    if (const auto found = findKey(key)) {
        index = *found;
        entries_[index].name = std::string(key);
        entries_[index].value = std::string(value);
    } else {
        index = groupEnd();
        insertEntry(index, {Entry::Kind::key, std::string(key), std::string(value)});
    }
    insertionPoint_ = index;
    modified_ = true;
}

void SettingsDocument::writeDouble(std::string_view key, double value) {
    // Where "%.64g" would spell "inf" or "nan" the file takes the texts the fields show.
    const std::string_view special = nonFiniteText(value);
    writeString(key, special.empty() ? formatGeneral64(value) : std::string(special));
}

void SettingsDocument::writeFloat(std::string_view key, float value) {
    const double wide = value;
    const std::string_view special = nonFiniteText(wide);
    writeString(key, special.empty() ? formatFixed(wide, 6) : std::string(special));
}

void SettingsDocument::writeInteger(std::string_view key, std::int32_t value) {
    writeString(key, formatInteger(value));
}

void SettingsDocument::addComment(std::string_view text) {
    if (!isOpen()) {
        return;
    }
    appendPendingGroup();
    const std::size_t index = insertionPoint_ ? *insertionPoint_ + 1 : 0;
    insertEntry(index, {Entry::Kind::comment, std::string(text), {}});
    insertionPoint_ = index;
    modified_ = true;
}

FileError SettingsDocument::writeAll(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t put = 0;
        const FileError problem = files_->write(handle_, offset, bytes.data(), bytes.size(), put);
        if (problem != FileError::none) {
            return problem;
        }
        if (put == 0) {
            return FileError::other;  // no progress: never loop for ever
        }
        offset += put;
        bytes.remove_prefix(put);
    }
    return FileError::none;
}

// The file is rewritten in place, so that it keeps its inode, owner, mode, links and
// lock. Its old bytes stay whole until the new text can be written in full: every
// failure puts them back, and a kill at any moment leaves the old or the new text,
// possibly followed by line ends, which load as nothing.
FileError SettingsDocument::writeBack() {
    std::string text = composeText(entries_, writeMark_);
    const std::size_t newSize = text.size();
    const std::size_t oldSize = original_.size();
    if (newSize > oldSize) {
        FileError reserved = files_->reserve(handle_, newSize);
        if (reserved == FileError::unsupported) {
            // Without a reservation the growth is claimed by writing it: line ends after
            // the old text, so that even a kill now leaves a file that loads as before.
            reserved = writeAll(oldSize, std::string(newSize - oldSize, '\n'));
            if (reserved != FileError::none) {
                files_->truncate(handle_, oldSize);
            }
        }
        if (reserved != FileError::none) {
            return reserved;
        }
    } else {
        // Line ends over the old text's tail until the cut: a kill before it leaves the
        // new text followed by nothing that loads.
        text.append(oldSize - newSize, '\n');
    }
    FileError problem = writeAll(0, text);
    if (problem == FileError::none) {
        problem = files_->truncate(handle_, newSize);
    }
    if (problem == FileError::none) {
        problem = files_->flush(handle_);
    }
    if (problem != FileError::none) {
        restoreOriginal();
    }
    return problem;
}

// The old text's blocks are still the file's, so on a file system that overwrites in
// place putting it back needs no space and only fails when the device itself fails;
// then nothing more can be done.
void SettingsDocument::restoreOriginal() {
    if (writeAll(0, original_) == FileError::none &&
        files_->truncate(handle_, original_.size()) == FileError::none) {
        files_->flush(handle_);
    }
}

FileError SettingsDocument::close() {
    FileError result = FileError::none;
    if (isOpen()) {
        if (modified_) {
            // A read-only document never has FileError::none as its reason.
            result = readOnly_ ? openProblem_ : writeBack();
        }
        // Once flushed, the text is on the device whatever close says.
        files_->close(handle_);  // also releases the lock
    }
    reset();
    return result;
}

void SettingsDocument::reset() {
    handle_ = FileLayer::noHandle;
    openProblem_ = FileError::none;
    original_.clear();
    readOnly_ = false;
    writeMark_ = false;
    modified_ = false;
    entries_.clear();
    clearSelection();
}

void SettingsDocument::clearSelection() {
    currentGroup_.reset();
    insertionPoint_.reset();
    pendingGroup_.reset();
}

}  // namespace tarvenix
