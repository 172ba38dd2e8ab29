// Reading the version block of a binary: from bytes in memory, from a file on
// disk with positioned reads, or from a module of the running process. A file
// is never changed and a failure of any step gives nothing.
#include "platform/version/internal/elfsection.h"
#include "platform/version/versionblock.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace ll::version {

namespace {

// A block larger than this is not read (the build's blocks are a few hundred bytes).
constexpr std::size_t kMaxBlock = 1 << 20;

std::optional<VersionBlock> fromSource(const ByteSource& source) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadElfSection(source, kSectionName, kMaxBlock);
    if (!bytes) return {};
    return DecodeVersionBlock(*bytes);
}

}  // namespace

std::optional<VersionBlock> FindVersionBlock(std::span<const std::uint8_t> file) {
    ByteSource source{file.size(), [file](std::uint64_t offset, std::span<std::uint8_t> out) {
                          std::memcpy(out.data(), file.data() + offset, out.size());
                          return true;
                      }};
    return fromSource(source);
}

std::optional<VersionBlock> ReadVersionBlockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::optional<VersionBlock> block;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ByteSource source{std::uint64_t(st.st_size), [fd](std::uint64_t offset, std::span<std::uint8_t> out) {
                              std::size_t done = 0;
                              while (done < out.size()) {
                                  ssize_t n = ::pread(fd, out.data() + done, out.size() - done, off_t(offset + done));
                                  if (n <= 0) return false;  // error, or the file shrank under us
                                  done += std::size_t(n);
                              }
                              return true;
                          }};
        block = fromSource(source);
    }
    ::close(fd);
    return block;
}

std::optional<VersionBlock> ReadProgramVersionBlock() { return ReadVersionBlockFile("/proc/self/exe"); }

std::optional<VersionBlock> ReadModuleVersionBlock(const void* address) {
    Dl_info module{}, program{};
    if (!::dladdr(address, &module)) return {};
    // dladdr names the main program as it was started, which need not be a
    // path that opens from here; recognise it by its load address instead.
    const void* programHeaders = reinterpret_cast<const void*>(::getauxval(AT_PHDR));
    if (programHeaders && ::dladdr(programHeaders, &program) && program.dli_fbase == module.dli_fbase)
        return ReadProgramVersionBlock();
    if (!module.dli_fname || !*module.dli_fname) return {};
    return ReadVersionBlockFile(module.dli_fname);
}

}  // namespace ll::version
