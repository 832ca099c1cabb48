#pragma once

#include "object.h"

#include <objidl.h>

#include <atomic>

// The bytes of a resource as the read-only IStream that XmlLite reads a form from, in place of
// shlwapi's SHCreateMemStream: shlwapi, with the shcore it brings in under Wine, is a third of a
// megabyte more at the start for one stream. The bytes are not copied: they stay where the system
// mapped the program's resources, for as long as the program runs. It reads, seeks and says its
// size; it is never written to.
class ResourceStream final : public IStream {
public:
    // A stream over size bytes at bytes, with one reference, the caller's.
    static IStream* Create(const void* bytes, ULONG size);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG size, ULONG* written) override;

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* stream, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override;

private:
    ResourceStream(const BYTE* bytes, ULONG size, ULONG position);
    ~ResourceStream() = default;

    const BYTE* bytes_;
    ULONG size_;
    ULONG position_;
    std::atomic<ULONG> references_ = 1;
};
