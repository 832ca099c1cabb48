/*
 * Serves a fixed block of memory through COM's IStream. Read and Seek share one position, kept
 * between 0 and the size, and the calls that would change the bytes or their number are refused. A
 * clone points at the same bytes but has its own position and reference count. Each object deletes
 * itself when its last reference is released.
 */
#include "resourcestream.h"

#include <algorithm>
#include <cstring>

IStream* ResourceStream::Create(const void* bytes, ULONG size)
{
    return new ResourceStream(static_cast<const BYTE*>(bytes), size, 0);
}

ResourceStream::ResourceStream(const BYTE* bytes, ULONG size, ULONG position)
    : bytes_(bytes)
    , size_(size)
    , position_(position)
{
}

HRESULT ResourceStream::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(ISequentialStream)) || IsEqualIID(iid, __uuidof(IStream))) {
        *object = static_cast<IStream*>(this);
        // This reference is the caller's to release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ResourceStream::AddRef()
{
    return ++references_;
}

ULONG ResourceStream::Release()
{
    // Kept in a local, because the member is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ResourceStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    // As a stream over memory answers: what is left, up to size, and S_OK however much that is
    // (none at the end).
    const ULONG count = std::min(size, size_ - position_);
    std::memcpy(buffer, bytes_ + position_, count);
    // The position never exceeds the size, so the subtraction above cannot wrap: at position 8 of
    // 10, a request for 5 copies 2 and ends at 10.
    position_ += count;
    if (read)
        *read = count;
    return S_OK;
}

HRESULT ResourceStream::Write(const void*, ULONG, ULONG* written)
{
    if (written)
        *written = 0;
    return STG_E_ACCESSDENIED;
}

HRESULT ResourceStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    LONGLONG from = 0;
    switch (origin) {
    case STREAM_SEEK_SET: from = 0; break;
    case STREAM_SEEK_CUR: from = position_; break;
    case STREAM_SEEK_END: from = size_; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    // Before the start is a fault; past the end stays at the end, as there is nothing to write.
    const LONGLONG to = from + move.QuadPart;
    // Refused before the position is touched, so a failed seek leaves it where it was: from 5, a
    // move of -6 gives -1.
    if (to < 0)
        return STG_E_INVALIDFUNCTION;
    // Compared in 64 bits and narrowed only after the cap, so the result fits a ULONG.
    position_ = static_cast<ULONG>(std::min<LONGLONG>(to, size_));
    if (position)
        position->QuadPart = position_;
    return S_OK;
}

HRESULT ResourceStream::SetSize(ULARGE_INTEGER)
{
    return STG_E_ACCESSDENIED;
}

HRESULT ResourceStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

HRESULT ResourceStream::Commit(DWORD)
{
    // Writes are refused, so nothing is ever pending to commit or revert.
    return S_OK;
}

HRESULT ResourceStream::Revert()
{
    return S_OK;
}

HRESULT ResourceStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT ResourceStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT ResourceStream::Stat(STATSTG* statistics, DWORD)
{
    if (!statistics)
        return STG_E_INVALIDPOINTER;
    // No name to give (STATFLAG_NONAME or not): the resource has none of its own.
    *statistics = {};
    statistics->type = STGTY_STREAM;
    statistics->cbSize.QuadPart = size_;
    statistics->grfMode = STGM_READ;
    return S_OK;
}

HRESULT ResourceStream::Clone(IStream** stream)
{
    if (!stream)
        return STG_E_INVALIDPOINTER;
    *stream = new ResourceStream(bytes_, size_, position_);
    return S_OK;
}
