/*
 * Each test wraps a string's bytes in a new stream and drives it through IStream calls alone.
 * ReadAll drains the stream from its current position and Position asks where it stands without
 * moving it, so a test can check both what came out and where the stream was left. Results passed
 * by pointer mostly start at values the right answer cannot be, which shows that the call set
 * them.
 */
#include "resourcestream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The stream XmlLite reads a form resource through: what it reads in any size of request, where it
// seeks to, what it says of itself, and that it writes nothing. XmlLite reading whole forms
// through it is formdesign_test's.

namespace {

// A COM object ends itself when its last reference goes, so the smart pointer gives back its one
// reference instead of calling delete.
struct Release {
    void operator()(IStream* stream) const { stream->Release(); }
};
using Stream = std::unique_ptr<IStream, Release>;

// 54 bytes, the length that the sizes and seeks below work out to.
const std::string Bytes = "<?xml version=\"1.0\"?>\n<ui><widget name=\"Form1\"/></ui>\n";

// The stream points into the string, which must outlive it.
Stream Over(const std::string& bytes)
{
    return Stream(ResourceStream::Create(bytes.data(), static_cast<ULONG>(bytes.size())));
}

// Everything left, read size bytes at a time until a read gives none; each read S_OK.
std::string ReadAll(IStream& stream, ULONG size)
{
    std::string all;
    std::vector<char> buffer(size);
    // Bounded so that a stream that never reports its end fails the test instead of hanging it;
    // even one byte at a time needs only 55 reads.
    for (int reads = 0; reads < 1000; ++reads) {
        // Larger than any size asked for here, so a count left unset fails the check against size.
        ULONG read = 12345;
        EXPECT_EQ(stream.Read(buffer.data(), size, &read), S_OK);
        EXPECT_LE(read, size);
        // The end shows only in the count, as the result is S_OK there too.
        if (read == 0)
            return all;
        all.append(buffer.data(), read);
    }
    ADD_FAILURE() << "the reads never came to an end";
    return all;
}

ULONGLONG Position(IStream& stream)
{
    ULARGE_INTEGER position{};
    LARGE_INTEGER none{};
    EXPECT_EQ(stream.Seek(none, STREAM_SEEK_CUR, &position), S_OK);
    return position.QuadPart;
}

} // namespace

TEST(ResourceStream, ReadsTheBytesInRequestsOfAnySize)
{
    // Sizes around the end matter most: 53 leaves one byte for a second read, while 55 is cut
    // short at once. With 7 come seven full reads, then one of 5.
    const ULONG sizes[] = {1, 2, 7, static_cast<ULONG>(Bytes.size()) - 1, static_cast<ULONG>(Bytes.size()),
                           static_cast<ULONG>(Bytes.size()) + 1, 4096};
    for (ULONG size : sizes) {
        SCOPED_TRACE(size);
        const Stream stream = Over(Bytes);
        EXPECT_EQ(ReadAll(*stream, size), Bytes);
        // At the end it stays at the end.
        EXPECT_EQ(ReadAll(*stream, size), "");
        EXPECT_EQ(Position(*stream), Bytes.size());
    }
    // The temporary string lasts to the end of the whole expression, so its bytes are there while
    // ReadAll runs.
    EXPECT_EQ(ReadAll(*Over(""), 16), "");
}

TEST(ResourceStream, SeeksFromEachOrigin)
{
    const auto size = static_cast<LONGLONG>(Bytes.size());
    struct Case {
        DWORD origin;
        LONGLONG move;
        LONGLONG expected; // -1: refused, the position left as it was
    };
    // Each from position 5.
    const Case cases[] = {
        {STREAM_SEEK_SET, 0, 0},         {STREAM_SEEK_SET, 10, 10},       {STREAM_SEEK_SET, size, size},
        {STREAM_SEEK_SET, size + 9, size}, {STREAM_SEEK_SET, -1, -1},      {STREAM_SEEK_CUR, 3, 8},
        {STREAM_SEEK_CUR, -5, 0},        {STREAM_SEEK_CUR, -6, -1},       {STREAM_SEEK_END, 0, size},
        {STREAM_SEEK_END, -4, size - 4}, {STREAM_SEEK_END, -size - 1, -1}, {7, 0, -1},
    };
    // A new stream for each case, so no position carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << ", move " << c.move);
        const Stream stream = Over(Bytes);
        LARGE_INTEGER five{};
        five.QuadPart = 5;
        ASSERT_EQ(stream->Seek(five, STREAM_SEEK_SET, nullptr), S_OK);
        LARGE_INTEGER move{};
        move.QuadPart = c.move;
        ULARGE_INTEGER position{};
        // Beyond the 54 bytes, so it cannot pass for a reported position.
        position.QuadPart = 999;
        const HRESULT result = stream->Seek(move, c.origin, &position);
        if (c.expected < 0) {
            EXPECT_TRUE(FAILED(result));
            EXPECT_EQ(Position(*stream), 5u);
            continue;
        }
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(position.QuadPart, static_cast<ULONGLONG>(c.expected));
        // The next read starts there.
        EXPECT_EQ(ReadAll(*stream, 3), Bytes.substr(static_cast<std::size_t>(c.expected)));
    }
}

TEST(ResourceStream, SaysItsSizeAndWritesNothing)
{
    // A copy for the stream to point at, so that the comparison with the constant below would show
    // a write.
    const std::string bytes = Bytes;
    const Stream stream = Over(bytes);
    STATSTG statistics{};
    ASSERT_EQ(stream->Stat(&statistics, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(statistics.type, static_cast<DWORD>(STGTY_STREAM));
    EXPECT_EQ(statistics.cbSize.QuadPart, bytes.size());
    EXPECT_EQ(statistics.pwcsName, nullptr);

    ULONG written = 7;
    EXPECT_TRUE(FAILED(stream->Write("XYZ", 3, &written)));
    EXPECT_EQ(written, 0u);
    ULARGE_INTEGER larger{};
    larger.QuadPart = bytes.size() * 2;
    EXPECT_TRUE(FAILED(stream->SetSize(larger)));
    EXPECT_EQ(bytes, Bytes);
    // The refused calls have not moved the position either, so everything is still read from the
    // start.
    EXPECT_EQ(ReadAll(*stream, 64), Bytes);
}

TEST(ResourceStream, IsAStreamAndNothingElse)
{
    const Stream stream = Over(Bytes);
    void* object = nullptr;
    ASSERT_EQ(stream->QueryInterface(__uuidof(ISequentialStream), &object), S_OK);
    // The same object, one reference more, which the caller gives back.
    EXPECT_EQ(object, static_cast<void*>(stream.get()));
    // Creation gave one reference and QueryInterface a second, so this makes three.
    EXPECT_EQ(stream->AddRef(), 3u);
    EXPECT_EQ(stream->Release(), 2u);
    // Gives back QueryInterface's reference and leaves the one the smart pointer releases.
    static_cast<IUnknown*>(object)->Release();
    // Not null, so the null below shows that the failed query cleared it.
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(stream->QueryInterface(__uuidof(IStorage), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST(ResourceStream, ACloneReadsOnFromWhereItWasMadeOnItsOwn)
{
    const Stream stream = Over(Bytes);
    LARGE_INTEGER twelve{};
    twelve.QuadPart = 12;
    ASSERT_EQ(stream->Seek(twelve, STREAM_SEEK_SET, nullptr), S_OK);
    IStream* made = nullptr;
    ASSERT_EQ(stream->Clone(&made), S_OK);
    // The clone comes with a reference of its own, which this second smart pointer releases.
    const Stream clone(made);
    EXPECT_EQ(ReadAll(*clone, 5), Bytes.substr(12));
    // Reading the clone to its end has left the original at 12.
    EXPECT_EQ(Position(*stream), 12u);
    EXPECT_EQ(ReadAll(*stream, 5), Bytes.substr(12));
}
