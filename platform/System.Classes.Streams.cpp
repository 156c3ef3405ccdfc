// TStream and its memory, bytes, string and file descendants.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "System.Classes.h"

namespace vcl {

// Measured by seeking to the end and back, so the caller's position survives: at 10 in a 50-byte
// stream the three seeks go to 10, 50 and 10 again.
int64_t TStream::Size() {
    const int64_t position = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

// The fallback for streams of fixed size; TMemoryStream and TFileStream replace it.
void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

// All or nothing for the caller: a short Read becomes an exception, though the bytes that did
// arrive have been consumed. A Count of zero or less does nothing.
void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

// A Count of zero or less means the whole source from its start; a positive Count copies from
// wherever the source stands. The copy lands at this stream's current position.
int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
    if (!Source) return 0;
    if (Count <= 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    // At most 64 KiB is held at a time: 150000 bytes go as 65536, 65536 and 18928. An empty source
    // gives an empty buffer, and the loop is not entered.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(Count, 64 * 1024)));
    int64_t copied = 0;
    while (copied < Count) {
        const int64_t chunk = std::min<int64_t>(Count - copied, static_cast<int64_t>(buffer.size()));
        Source->ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        copied += chunk;
    }
    return copied;
}

// ---------------------------------------------------------------------------------
// TMemoryStream
// ---------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
    // Seek may have left the position past the end, so this test also keeps the length below from
    // going negative.
    if (Count <= 0 || FPosition >= Size()) return 0;
    const int64_t n = std::min(Count, Size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    // Grows only when the write passes the end; inside the data it overwrites. With 4 bytes and
    // the position at 6, writing 2 makes the size 8.
    if (FPosition + Count > Size()) FData.resize(static_cast<size_t>(FPosition + Count));
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition += Count;
    return Count;
}

// An offset from soEnd is added to the size, so -3 in a 10-byte stream gives 7.
int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t target = Offset;
    if (Origin == soCurrent) target += FPosition;
    else if (Origin == soEnd) target += Size();
    // Before the start is not a position; past the end is, and a write there fills
    // the gap with zeros.
    FPosition = std::max<int64_t>(0, target);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
    FData.resize(static_cast<size_t>(std::max<int64_t>(0, NewSize)));
    // After shrinking, a position beyond the new end is pulled back to it; growing leaves the
    // position alone.
    FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
    Stream->SetPosition(0);
    const int64_t size = Stream->Size();
    // Read into a separate buffer first, so that a failed read leaves the old contents in place.
    std::vector<uint8_t> data(static_cast<size_t>(size));
    Stream->ReadBuffer(data.data(), size);
    FData = std::move(data);
    FPosition = 0;
}

// Writes everything from the first byte; FPosition plays no part.
void TMemoryStream::SaveToStream(TStream* Stream) { Stream->WriteBuffer(FData.data(), Size()); }

void TMemoryStream::LoadFromFile(const String& FileName) {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file);
}

void TMemoryStream::SaveToFile(const String& FileName) {
    TFileStream file(FileName, fmCreate);
    SaveToStream(&file);
}

TBytesStream::TBytesStream(const std::vector<uint8_t>& ABytes) { FData = ABytes; }

TStringStream::TStringStream(const String& AString) { FData.assign(AString.begin(), AString.end()); }

String TStringStream::ReadString(int64_t Count) {
    // Cut to what is left: at 3 of 5 bytes, asking for 10 gives 2.
    const int64_t n = std::max<int64_t>(0, std::min(Count, Size() - FPosition));
    String result(reinterpret_cast<const char*>(FData.data()) + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return result;
}

// ---------------------------------------------------------------------------------
// TFileStream
// ---------------------------------------------------------------------------------

TFileStream::TFileStream(const String& AFileName, uint16_t Mode) : FFileName(AFileName) {
    // All bits of fmCreate must be set, and this is tested before the low two bits are read as an
    // access mode.
    if ((Mode & fmCreate) == fmCreate) {
        FHandle = ::open(AFileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError("Cannot create file \"" + AFileName + "\". " + SysErrorMessage(static_cast<uint32_t>(errno)));
        return;
    }
    int flags = O_RDONLY;
    if ((Mode & 3) == fmOpenWrite) flags = O_WRONLY;
    else if ((Mode & 3) == fmOpenReadWrite) flags = O_RDWR;
    FHandle = ::open(AFileName.c_str(), flags | O_CLOEXEC);
    // Saved at once, because the calls below may overwrite errno.
    int error = errno;
    if (FHandle >= 0) {
        struct stat info;
        // A directory can be opened for reading but not read as a file, so it is refused here. It
        // is closed by hand because a constructor that throws does not run its destructor.
        if (::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(FHandle);
            FHandle = -1;
            error = EISDIR;
        }
    }
    if (FHandle < 0)
        throw EFOpenError("Cannot open file \"" + AFileName + "\". " + SysErrorMessage(static_cast<uint32_t>(error)));
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

// The system may hand over less than was asked, so this goes on until Count is reached, the file
// ends or an error occurs. An interrupted call is repeated. The answer is what was read so far,
// which ReadBuffer compares with Count.
int64_t TFileStream::Read(void* Buffer, int64_t Count) {
    int64_t total = 0;
    auto* out = static_cast<uint8_t*>(Buffer);
    while (total < Count) {
        const ssize_t n = ::read(FHandle, out + total, static_cast<size_t>(Count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

// Repeats partial and interrupted writes in the same way; an error shows only as a total below
// Count, which WriteBuffer turns into an exception.
int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
    int64_t total = 0;
    const auto* in = static_cast<const uint8_t*>(Buffer);
    while (total < Count) {
        const ssize_t n = ::write(FHandle, in + total, static_cast<size_t>(Count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    const int whence = Origin == soBeginning ? SEEK_SET : (Origin == soCurrent ? SEEK_CUR : SEEK_END);
    const off_t result = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    // Unlike TMemoryStream, a seek to before the start is not moved to 0: it answers -1 and the
    // position stays as it was.
    return result < 0 ? -1 : static_cast<int64_t>(result);
}

void TFileStream::SetSize(int64_t NewSize) {
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EStreamError("Cannot change the size of \"" + FFileName + "\". " + SysErrorMessage(static_cast<uint32_t>(errno)));
    // ftruncate does not move the file position, so one left beyond the new end is brought back
    // here.
    if (Position() > NewSize) SetPosition(NewSize);
}

} // namespace vcl
