/*
 * Moves buffered bytes to stdio in order, holding back any error until Flush turns it into a
 * Status.
 */
#include "OutputStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

COutputStream::COutputStream(FILE* file, std::string name) : m_file(file), m_name(std::move(name)) {}

void COutputStream::Drain()
{
    const size_t used = size_t(m_at - m_buffer);
    if (m_error == 0 && used > 0)
    {
        // Cleared so that an older errno is not blamed; a short write that sets none counts as
        // EIO.
        errno = 0;
        if (std::fwrite(m_buffer, 1, used, m_file) != used)
            m_error = errno ? errno : EIO;
    }
    // Counted and emptied even after a failure, so Offset keeps advancing and Room still finds
    // space.
    m_drained += used;
    m_at = m_buffer;
}

void COutputStream::WriteLong(std::string_view bytes)
{
    while (!bytes.empty())
    {
        if (m_at == m_bufferEnd)
            Drain();
        // At least 1, as a full buffer was just drained, so the loop ends.
        const size_t n = std::min(bytes.size(), size_t(m_bufferEnd - m_at));
        std::memcpy(m_at, bytes.data(), n);
        m_at += n;
        bytes.remove_prefix(n);
    }
}

Status COutputStream::Flush()
{
    Drain();
    if (m_error == 0)
    {
        errno = 0;
        if (std::fflush(m_file) != 0 || std::ferror(m_file))
            m_error = errno ? errno : EIO;
    }
    if (m_error != 0)
        return Failed("cannot write " + m_name + ": " + std::strerror(m_error));
    return Done();
}
