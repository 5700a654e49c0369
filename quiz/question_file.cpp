#include "quiz/question_file.h"

#include "quiz/failures.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kLineFeed = 10;
constexpr char kCarriageReturn = 13;
constexpr char kEndOfFile = 26;

constexpr int32_t kFileNotFound = 2;
constexpr int32_t kInvalidFilename = 3;
constexpr int32_t kTooManyOpenFiles = 4;
constexpr int32_t kAccessDenied = 5;
constexpr int32_t kDiskReadError = 100;
constexpr int32_t kFileNotAssigned = 102;
constexpr int32_t kFileNotOpen = 103;

bool isLineEnd(char byte) {
    return byte == kLineFeed || byte == kCarriageReturn || byte == kEndOfFile;
}

// Returns the first LF, CR or byte 26 in [from, to), or to when there is none.
const char* findLineEnd(const char* from, const char* to) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8(kLineFeed);
    const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
    const __m128i endOfFile = _mm_set1_epi8(kEndOfFile);
    while (to - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
            _mm_cmpeq_epi8(bytes, endOfFile));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0)
            return from + __builtin_ctz(static_cast<unsigned>(mask));
        from += 16;
    }
#endif
    while (from < to && !isLineEnd(*from))
        ++from;
    return from;
}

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

// The system's number for an input/output error would read as "Access denied".
int32_t readErrorCode(int error) {
    return error == EIO ? kDiskReadError : error;
}

} // namespace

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

    // Without blocking, so that opening a FIFO returns at once; anything but a
    // regular file is refused before a byte is read from it.
    const int descriptor = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        throw EInOutError(openErrorCode(errno, name_));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        throw EInOutError(openErrorCode(error, name_));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw EInOutError(kAccessDenied);
    }
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);

    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kQuestionFileBlockSize);
    forgetBuffer();
    descriptor_ = descriptor;
}

std::string TQuestionFile::ReadLn() {
    requireOpen();
    if (!fillBuffer())
        return {};
    const char* const begin = buffer_.get() + position_;
    const char* const limit = buffer_.get() + filled_;
    const char* const end = findLineEnd(begin, limit);
    if (end == limit)
        return readLongLine();
    std::string line(begin, end);
    position_ = static_cast<std::size_t>(end - buffer_.get());
    skipLineEnd();
    return line;
}

bool TQuestionFile::Eof() {
    requireOpen();
    return !fillBuffer() || buffer_[position_] == kEndOfFile;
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
        throw EInOutError(readErrorCode(error));
}

void TQuestionFile::requireOpen() const {
    if (descriptor_ == kClosed)
        throw EInOutError(kFileNotOpen);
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
}

bool TQuestionFile::fillBuffer() {
    while (position_ == filled_) {
        bufferOffset_ += static_cast<long long>(filled_);
        position_ = 0;
        filled_ = 0;
        ssize_t count;
        do {
            count = ::read(descriptor_, buffer_.get(), kQuestionFileBlockSize);
        } while (count < 0 && errno == EINTR);
        if (count < 0)
            throw EInOutError(readErrorCode(errno));
        if (count == 0)
            return false;
        filled_ = static_cast<std::size_t>(count);
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (buffer_[0] == kLineFeed)
                position_ = 1;
        }
    }
    return true;
}

std::string TQuestionFile::readLongLine() {
    const long long start = bufferOffset_ + static_cast<long long>(position_);
    for (;;) {
        position_ = filled_;
        if (!fillBuffer())
            break;
        const char* const limit = buffer_.get() + filled_;
        const char* const end = findLineEnd(buffer_.get() + position_, limit);
        position_ = static_cast<std::size_t>(end - buffer_.get());
        if (end != limit)
            break;
    }
    const long long stop = bufferOffset_ + static_cast<long long>(position_);

    // The file is regular, so the line can be taken again from where it began,
    // straight into the string. A file cut short meanwhile gives what is left.
    std::string line(static_cast<std::size_t>(stop - start), '\0');
    std::size_t got = 0;
    while (got < line.size()) {
        const ssize_t count = ::pread(descriptor_, line.data() + got, line.size() - got,
                                      start + static_cast<off_t>(got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EInOutError(readErrorCode(errno));
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    line.resize(got);
    skipLineEnd();
    return line;
}

void TQuestionFile::skipLineEnd() {
    if (position_ == filled_)
        return;
    switch (buffer_[position_]) {
    case kLineFeed:
        ++position_;
        break;
    case kCarriageReturn:
        ++position_;
        if (position_ < filled_) {
            if (buffer_[position_] == kLineFeed)
                ++position_;
        } else {
            afterCarriageReturn_ = true;
        }
        break;
    default: // byte 26 stays unread
        break;
    }
}
