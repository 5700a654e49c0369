// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/question_file.h"

#include "quiz/failures.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace question_file_bytes;
using namespace in_out_codes;

// The system says only "no such entry" when a directory of the name is the
// missing part; that is an invalid name, not a missing file.
bool folderOfNameIsMissing(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    struct stat status {};
    return ::stat(name.substr(0, slash).c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

int32_t openErrorCode(int error, const std::string& name) {
    switch (error) {
    case ENOENT:
        return folderOfNameIsMissing(name) ? kInvalidFilename : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return kAccessDenied;
    default:
        return error;
    }
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// The file systems of the kernel's own state: /proc, and /sys with what is
// mounted under it. Their files say they are regular, but reading one can
// give endless bytes (/proc/self/pagemap) or act; they are refused as
// devices are.
bool isKernelFileSystem(int descriptor) {
    struct statfs system {};
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BPF_FS_MAGIC:
    case 0x62656570: // configfs
        return true;
    default:
        return false;
    }
}

// Opens the regular file of that name for reading; anything else (a
// directory, a FIFO, a device) is refused before it is opened, since opening
// a device can act: rewind a tape, release a writer waiting on a FIFO. The
// name is looked up once, as a path only, and the file it found is checked
// and then opened through that lookup, so nothing can be swapped in between.
int openRegularFile(const std::string& name) {
    const Descriptor path(::open(name.c_str(), O_PATH | O_CLOEXEC));
    if (path.get() < 0)
        throw EInOutError(openErrorCode(errno, name));
    struct stat found {};
    if (::fstat(path.get(), &found) != 0)
        throw EInOutError(openErrorCode(errno, name));
    if (!S_ISREG(found.st_mode) || isKernelFileSystem(path.get()))
        throw EInOutError(kAccessDenied);

    const std::string reopened = "/proc/self/fd/" + std::to_string(path.get());
    Descriptor file(::open(reopened.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (file.get() >= 0)
        return file.release();
    if (errno != ENOENT)
        throw EInOutError(openErrorCode(errno, name));

    // Without /proc the name is opened again, without blocking in case a FIFO
    // has taken its place, and must still be the file checked.
    Descriptor again(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (again.get() < 0)
        throw EInOutError(openErrorCode(errno, name));
    struct stat opened {};
    if (::fstat(again.get(), &opened) != 0)
        throw EInOutError(openErrorCode(errno, name));
    if (opened.st_dev != found.st_dev || opened.st_ino != found.st_ino)
        throw EInOutError(kAccessDenied);
    // Reads of the regular file wait for its data as usual.
    ::fcntl(again.get(), F_SETFL, ::fcntl(again.get(), F_GETFL) & ~O_NONBLOCK);
    return again.release();
}

} // namespace

std::string_view ShownPart(std::string_view start, uint64_t size) {
    const std::string_view shown = start.substr(0, kLineStartKept);
    if (shown.size() >= size)
        return shown;
    // The line goes on: leave out a lead byte at the end whose character
    // lacks some of the bytes that follow it.
    for (std::size_t back = 1; back <= 4 && back <= shown.size(); ++back) {
        const auto byte = static_cast<unsigned char>(shown[shown.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                                                  : 1;
        return length > back ? shown.substr(0, shown.size() - back) : shown;
    }
    return shown;
}

int32_t ReadFailureCode(int error) {
    return error == EIO ? kDiskReadError : error;
}

bool IsKernelFile(const std::string& name) {
    const Descriptor path(::open(name.c_str(), O_PATH | O_CLOEXEC));
    return path.get() >= 0 && isKernelFileSystem(path.get());
}

TQuestionFile::TQuestionFile() = default;

TQuestionFile::~TQuestionFile() {
    closeDescriptor();
}

void TQuestionFile::AssignFile(const std::string& name) {
    closeDescriptor();
    name_ = name;
    named_ = true;
}

void TQuestionFile::Reset() {
    if (!named_)
        throw EInOutError(kFileNotAssigned);
    closeDescriptor();
    // The system would stop the name at a byte 0 and open another file.
    if (name_.find('\0') != std::string::npos)
        throw EInOutError(kInvalidFilename);

    const int descriptor = openRegularFile(name_);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);

    if (!buffer_) {
        buffer_.reset(
            static_cast<char*>(::operator new[](kQuestionFileBlockSize, kBufferAlignment)));
    }
    forgetBuffer();
    descriptor_ = descriptor;
}

void TQuestionFile::failNotOpen() {
    throw EInOutError(kFileNotOpen);
}

inline void TQuestionFile::requireOpen() const {
    if (descriptor_ == kClosed) [[unlikely]]
        failNotOpen();
}

std::string TQuestionFile::ReadLn() {
    std::string line;
    ReadLn(line);
    return line;
}

void TQuestionFile::readLineSlowly(std::string& line) {
    forgetLongLine(line);
    line.clear();
    lastLineEnd_ = LineEnd::None;
    // Read by read: when a read fails, line holds what came before.
    while (position_ < filled_ || fillBuffer()) {
        const std::size_t end = lineEndFrom(position_);
        line.append(buffer_.get() + position_, end - position_);
        position_ = end;
        if (end != filled_) {
            passLineEnd();
            return;
        }
    }
}

void TQuestionFile::readLineBlockwise(TLine& line) {
    line.clear();
    lastLineEnd_ = LineEnd::None;
    if (position_ == filled_ && !fillBuffer())
        return;
    line.offset_ = bufferOffset_ + static_cast<long long>(position_);
    // Block by block: the line keeps what it keeps of each, and the bytes
    // read are used again for the next block.
    for (;;) {
        const std::size_t end = lineEndFrom(position_);
        line.append(buffer_.get() + position_, end - position_);
        position_ = end;
        if (end != filled_) {
            passLineEnd();
            return;
        }
        if (line.length_ > TLine::kLineWholeKept)
            skipHoles(line);
        if (!fillBuffer())
            return;
    }
}

void TQuestionFile::skipHoles(TLine& line) {
    // A hole of a sparse file reads as zeros, none of them a line end: the
    // long line takes them as read, without reading them.
    const long long next = bufferOffset_ + static_cast<long long>(filled_);
    off_t data = ::lseek(descriptor_, next, SEEK_DATA);
    if (data < 0 && errno == ENXIO)
        data = ::lseek(descriptor_, 0, SEEK_END); // holes up to the end
    if (limit_ >= 0 && data > limit_)
        data = ::lseek(descriptor_, std::max(limit_, next), SEEK_SET);
    if (data <= next) {
        // Nothing skipped, or the system cannot tell: read on from here.
        ::lseek(descriptor_, next, SEEK_SET);
        return;
    }
    line.appendZeros(static_cast<uint64_t>(data - next));
    bufferOffset_ += data - next;
}

void TQuestionFile::ReadStartAgain(TLine& line) {
    if (line.IsWhole() || line.Start().size() >= kLineStartKept / 2)
        return;
    requireOpen();
    const long long from = line.offset_ + static_cast<long long>(line.dropped_);
    std::string start(static_cast<std::size_t>(std::min<uint64_t>(kLineStartKept, line.size())),
                      '\0');
    std::size_t got = 0;
    while (got < start.size()) {
        const ssize_t count = ::pread(descriptor_, start.data() + got, start.size() - got,
                                      from + static_cast<off_t>(got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EInOutError(ReadFailureCode(errno));
        if (count == 0)
            break; // the file was cut short meanwhile
        got += static_cast<std::size_t>(count);
    }
    start.resize(got);
    line.start_ = std::move(start);
    line.startFrom_ = line.dropped_;
}

void TQuestionFile::CloseFile() {
    requireOpen();
    const int result = ::close(descriptor_);
    const int error = errno;
    descriptor_ = kClosed;
    forgetBuffer();
    // The descriptor is gone even when close reports an error; EINTR means
    // nothing was lost.
    if (result != 0 && error != EINTR)
        throw EInOutError(ReadFailureCode(error));
}

std::size_t TQuestionFile::roomToRead() const {
    const std::size_t room = kQuestionFileBlockSize;
    if (limit_ < 0)
        return room;
    const long long left = limit_ - bufferOffset_ - static_cast<long long>(filled_);
    return left <= 0
               ? 0
               : static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(room)));
}

LineEnd TQuestionFile::LastLineEnd() {
    requireOpen();
    if (afterCarriageReturn_ && position_ == filled_)
        fillBuffer();
    return lastLineEnd_;
}

bool TQuestionFile::SkipEndOfFileMark() {
    requireOpen();
    if (position_ == filled_ && !fillBuffer())
        return false;
    if (buffer_[position_] != kEndOfFile)
        return false;
    ++position_;
    return true;
}

void TQuestionFile::closeDescriptor() noexcept {
    if (descriptor_ != kClosed) {
        ::close(descriptor_);
        descriptor_ = kClosed;
        forgetBuffer();
    }
}

void TQuestionFile::forgetBuffer() noexcept {
    position_ = 0;
    filled_ = 0;
    bufferOffset_ = 0;
    afterCarriageReturn_ = false;
    lastLineEnd_ = LineEnd::None;
}

bool TQuestionFile::fillBuffer() {
    while (position_ == filled_) {
        bufferOffset_ += static_cast<long long>(filled_);
        position_ = 0;
        filled_ = 0;
        ssize_t count;
        do {
            count = ::read(descriptor_, buffer_.get(), roomToRead());
        } while (count < 0 && errno == EINTR);
        if (count < 0)
            throw EInOutError(ReadFailureCode(errno));
        if (count == 0)
            return false;
        filled_ = static_cast<std::size_t>(count);
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (buffer_[0] == kLineFeed) {
                position_ = 1;
                lastLineEnd_ = LineEnd::CarriageReturnLineFeed;
            }
        }
    }
    return true;
}

std::string_view TLine::Start() const {
    const uint64_t into = dropped_ - startFrom_;
    if (dropped_ < startFrom_ || into >= start_.size())
        return {};
    return std::string_view(start_).substr(static_cast<std::size_t>(into));
}

std::string_view TLine::End() const {
    if (length_ <= kLineWholeKept)
        return Start();
    const auto kept = static_cast<std::size_t>(std::min<uint64_t>(size(), end_.size()));
    return std::string_view(end_).substr(end_.size() - kept);
}

char TLine::frontOfTheEnd() const {
    // Only a long line whose start was dropped past, and not taken again.
    const std::string_view end = End();
    return !empty() && size() <= end.size() ? end.front() : '\0';
}

void TLine::DropFirstByte() {
    if (!empty())
        ++dropped_;
}

void TLine::clear() {
    start_.clear();
    startFrom_ = 0;
    end_.clear();
    length_ = 0;
    dropped_ = 0;
    offset_ = 0;
}

void TLine::appendZeros(uint64_t count) {
    // Only for a line longer than is kept whole.
    length_ += count;
    if (count >= kLineEndKept) {
        end_.assign(kLineEndKept, '\0');
        return;
    }
    const std::size_t kept = end_.size() + static_cast<std::size_t>(count);
    end_.erase(0, kept > kLineEndKept ? kept - kLineEndKept : 0);
    end_.append(static_cast<std::size_t>(count), '\0');
}

void TLine::append(const char* bytes, std::size_t count) {
    const uint64_t before = length_;
    length_ += count;
    if (length_ <= kLineWholeKept) {
        start_.append(bytes, count);
        return;
    }
    if (before < kLineWholeKept) {
        // The line grows past what is kept whole: the start is full, and the
        // end so far is that of the start.
        const auto taken = static_cast<std::size_t>(kLineWholeKept - before);
        start_.append(bytes, taken);
        end_.assign(start_, start_.size() - kLineEndKept, kLineEndKept);
        bytes += taken;
        count -= taken;
    }
    if (count >= kLineEndKept) {
        end_.assign(bytes + count - kLineEndKept, kLineEndKept);
        return;
    }
    // The end keeps its last bytes: at most kLineEndKept move.
    const std::size_t kept = end_.size() + count;
    end_.erase(0, kept > kLineEndKept ? kept - kLineEndKept : 0);
    end_.append(bytes, count);
}
