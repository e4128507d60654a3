#pragma once

#include "font/Result.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// The bytes of one output as the writers make them: formatted straight
// into a buffer of this stream's own, which goes to the stdio stream
// whenever it fills, so that nothing of a document is held but the last
// few kilobytes. The first failure of a write is kept, and every write
// after it does nothing; Flush reports it.
class COutputStream
{
public:
    // file is written through, not closed; name is how messages call it
    // ("'out.svg'", "standard output").
    COutputStream(FILE* file, std::string name);
    COutputStream(const COutputStream&) = delete;
    COutputStream& operator=(const COutputStream&) = delete;

    // The most a writer may ask room for at once.
    static constexpr size_t kMostRoom = 4096;

    // Room for at least n bytes (n <= kMostRoom) at the end: write there,
    // then say where the bytes end with Advance.
    char* Room(size_t n)
    {
        if (size_t(m_bufferEnd - m_at) < n)
            Drain();
        return m_at;
    }
    void Advance(char* end) { m_at = end; }

    void Put(char c) { *Room(1) = c, ++m_at; }
    void Write(std::string_view bytes)
    {
        if (size_t(m_bufferEnd - m_at) < bytes.size())
            return WriteLong(bytes);
        std::memcpy(m_at, bytes.data(), bytes.size());
        m_at += bytes.size();
    }

    // How many bytes have been written so far, drained or not.
    uint64_t Offset() const { return m_drained + uint64_t(m_at - m_buffer); }

    // Everything written handed to the stdio stream and flushed: fails,
    // "cannot write NAME: reason", when any write did.
    Status Flush();
    bool HasFailed() const { return m_error != 0; }
    const std::string& Name() const { return m_name; }

private:
    void Drain();
    void WriteLong(std::string_view bytes);

    static constexpr size_t kSize = 1 << 16;
    FILE* m_file;
    std::string m_name;
    char m_buffer[kSize];
    char* m_at = m_buffer;
    char* const m_bufferEnd = m_buffer + kSize;
    uint64_t m_drained = 0;
    int m_error = 0;
};
