/*
 * Decides from a file's bytes alone, without loading it, whether it is a whole ELF shared library
 * of this process's kind that defines a given function. CheckModuleFile goes from the ELF header
 * to the program headers, then compares the furthest segment end with the file's size, and
 * DefinesFunction finishes by searching the dynamic symbols. Offsets and counts taken from the
 * file are read through CFileBytes, which refuses ranges outside it. The first check that fails
 * ends the work and gives the reason.
 */
#include "ModuleFile.h"

#include "font/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the bytes [offset, offset + count) of the file, which must lie
// within its size.
class CFileBytes
{
public:
    // The descriptor is borrowed, not closed here, so its owner must outlive this object.
    CFileBytes(int fd, off_t size) : m_fd(fd), m_size(uint64_t(size)) {}

    uint64_t Size() const { return m_size; }
    // Subtracting after the first test keeps the sum offset + count from wrapping round. With size
    // 100, offset 90 and count 20, only 10 bytes remain, so the answer is false.
    bool Covers(uint64_t offset, uint64_t count) const { return offset <= m_size && count <= m_size - offset; }

    template <typename T>
    bool Read(uint64_t offset, T& value) const
    {
        return Covers(offset, sizeof value) && pread(m_fd, &value, sizeof value, off_t(offset)) == ssize_t(sizeof value);
    }
    bool Read(uint64_t offset, uint64_t count, std::vector<char>& bytes) const
    {
        if (!Covers(offset, count))
            return false;
        // The range is checked before this, so a damaged count cannot ask for more memory than the
        // file's size.
        bytes.resize(count);
        return count == 0 || pread(m_fd, bytes.data(), count, off_t(offset)) == ssize_t(count);
    }

private:
    int m_fd;
    uint64_t m_size;
};

std::string Bytes(uint64_t count)
{
    return std::to_string(count) + " bytes";
}

bool IsOwnElfKind(const ElfW(Ehdr) & header)
{
    const bool bigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
    return header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
           header.e_ident[EI_DATA] == (bigEndian ? ELFDATA2MSB : ELFDATA2LSB) && header.e_version == EV_CURRENT;
}

// Whether the dynamic symbols define the function name.
Status DefinesFunction(const CFileBytes& file, const ElfW(Ehdr) & header, const char* name)
{
    const Failure noEntry = Failed(std::string("it is not a print module of this program: undefined symbol: ") + name);
    // The loop steps by this program's own header size, so the file's entry size must equal it.
    if (header.e_shentsize != sizeof(ElfW(Shdr)) ||
        !file.Covers(header.e_shoff, uint64_t(header.e_shnum) * sizeof(ElfW(Shdr))))
        return Failed("it is damaged: its section headers lie past its end");
    for (unsigned i = 0; i < header.e_shnum; ++i)
    {
        ElfW(Shdr) symbols;
        if (!file.Read(header.e_shoff + uint64_t(i) * sizeof symbols, symbols))
            return Failed("its section headers cannot be read");
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        // sh_link is the index of the section holding the symbols' names. The tests run in order:
        // the index is checked before that header is read, and the header is read before its
        // offset and size are used.
        ElfW(Shdr) strings;
        std::vector<char> table, names;
        if (symbols.sh_entsize != sizeof(ElfW(Sym)) || symbols.sh_link >= header.e_shnum ||
            !file.Read(header.e_shoff + uint64_t(symbols.sh_link) * sizeof strings, strings) ||
            !file.Read(symbols.sh_offset, symbols.sh_size, table) || !file.Read(strings.sh_offset, strings.sh_size, names))
            return Failed("it is damaged: its dynamic symbols lie past its end");
        const size_t length = std::strlen(name);
        // A partial entry at the end is ignored: with 24-byte symbols and a 50-byte table, entries
        // at 0 and 24 are read and the last 2 bytes are not.
        for (size_t at = 0; at + sizeof(ElfW(Sym)) <= table.size(); at += sizeof(ElfW(Sym)))
        {
            ElfW(Sym) symbol;
            // Copied out because the table is plain bytes, with no promise of alignment for a
            // symbol.
            std::memcpy(&symbol, table.data() + at, sizeof symbol);
            // Comparing length + 1 bytes includes the closing zero, so a longer name with the same
            // start does not match. The size test makes sure those bytes exist, and the first
            // symbol of that name settles the answer.
            if (symbol.st_name < names.size() && names.size() - symbol.st_name > length &&
                std::memcmp(names.data() + symbol.st_name, name, length + 1) == 0)
                // The type is the low four bits of st_info, in either class.
                return symbol.st_shndx != SHN_UNDEF && (symbol.st_info & 0xf) == STT_FUNC ? Done() : noEntry;
        }
    }
    return noEntry;
}

} // namespace

Status CheckModuleFile(const std::string& path, const char* entryName)
{
    CInputFile input(path);
    if (!input)
        return Failed(input.Reason());
    struct stat info;
    // Asking the open descriptor, not the path, gives the size of the very file being read.
    if (fstat(fileno(input.Get()), &info) != 0)
        return Failed(std::strerror(errno));
    const CFileBytes file(fileno(input.Get()), info.st_size);

    ElfW(Ehdr) header;
    if (!file.Read(0, header))
        return Failed("file too short for an ELF header: " + Bytes(file.Size()));
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return Failed("it is not an ELF file");
    if (!IsOwnElfKind(header) || header.e_type != ET_DYN)
        return Failed("it is not a shared library of this machine's kind");
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !file.Covers(header.e_phoff, uint64_t(header.e_phnum) * sizeof(ElfW(Phdr))))
        return Failed("it is damaged: its program headers lie past its end");
    // The furthest file offset that a loaded or dynamic segment reaches. Segments at 0 with 4096
    // bytes and at 8192 with 1000 make it 9192, so a file of 9000 bytes is refused. Touching a
    // mapped page wholly past a file's end would raise SIGBUS.
    uint64_t needed = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i)
    {
        ElfW(Phdr) segment;
        if (!file.Read(header.e_phoff + uint64_t(i) * sizeof segment, segment))
            return Failed("its program headers cannot be read");
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC)
            continue;
        // Tested before the addition below, which would otherwise wrap to a small number and hide
        // the damage.
        if (segment.p_offset > UINT64_MAX - segment.p_filesz)
            return Failed("it is damaged: a segment lies past any file's end");
        needed = std::max<uint64_t>(needed, segment.p_offset + segment.p_filesz);
    }
    if (needed > file.Size())
        return Failed("it is damaged or cut short: its segments need " + Bytes(needed) + ", the file has " +
                      Bytes(file.Size()));
    return DefinesFunction(file, header, entryName);
}
